// The secure-print bundle as the print dialog loads it, on the sample T9
// PPD beside the accounting bundle: the print modes and the password field,
// a short password at print time and when the values are saved, what
// reaches the print settings, the summary, a PPD constraint on the print
// mode (on the library's constraints fixture), the password kept out of
// every text but the job's settings; and the panehost scripts kept beside
// the pane.
#include <gtest/gtest.h>

#include "PaneTestSupport.h"
#include "system/Log.h"

namespace {

using namespace platform;
using namespace panetest;
using widgets::Color;
using widgets::PopUpButton;
using widgets::TextField;

constexpr size_t kSecurity = 1;

class SecurityPane : public ::testing::Test {
 protected:
  PopUpButton& mode() { return d.control<PopUpButton>(kSecurity, "waitModePopUp"); }
  TextField& password() { return d.control<TextField>(kSecurity, "securePasswordEditText"); }
  TextField& label(const char* outlet) { return d.control<TextField>(kSecurity, outlet); }
  pdehost::PDEPanel& pane() { return d.panel(kSecurity); }

  TestUser user;
  MonoDialog d;
};

TEST_F(SecurityPane, StartsWithThePPDsPrintModesAndItsDefault) {
  EXPECT_EQ(pane().panelName(), "Print and Hold");
  EXPECT_EQ(pane().panelKind(), "xq.veldora.print.pde.T9.Security");
  values::ValueRef supported = pane().supportedPPDOptionKeys();
  std::vector<std::string> keys;
  for (const auto& k : supported->items()) keys.push_back(k->text());
  EXPECT_EQ(keys, (std::vector<std::string>{"VDPrintMode", "SecurePass"}));
  EXPECT_EQ(mode().itemTitles(),
            (std::vector<std::string>{"Print", "Store", "Hold", "Secure Print", "Proof and Hold"}));
  EXPECT_EQ(mode().indexOfSelectedItem(), 0);
  EXPECT_EQ(label("waitModeStaticText").stringValue(), "Print Mode:");
  EXPECT_EQ(label("secureTitleStaticText").stringValue(), "Secure Print Password");
  EXPECT_EQ(label("securePasswordStaticText").stringValue(), "Password:");
  EXPECT_TRUE(password().isKindOfClass("NSSecureTextField"));
  EXPECT_FALSE(password().isHidden());
}

TEST_F(SecurityPane, OnlyTheFourthPrintModeAsksForThePassword) {
  for (const char* key : {"Store", "Hold", "Secure", "Proof", "Print"}) {
    ASSERT_TRUE(choose(mode(), key)) << key;
    bool secure = std::string(key) == "Secure";
    EXPECT_EQ(password().isEnabled(), secure) << key;
    Color colour = secure ? Color::Black : Color::Grey;
    EXPECT_EQ(label("secureTitleStaticText").textColor(), colour) << key;
    EXPECT_EQ(label("securePasswordStaticText").textColor(), colour) << key;
    // The pop-up's own label is the constraint engine's, not this rule's.
    EXPECT_EQ(label("waitModeStaticText").textColor(), Color::Black) << key;
    EXPECT_EQ(d.perPrinter("VDPrintMode"), key);
    EXPECT_EQ(d.marked("VDPrintMode"), key);
  }
}

TEST_F(SecurityPane, AShortPasswordStopsThePrintWithTheTextForAChange) {
  for (const char* digits : {"", "1", "12", "123"}) {
    ASSERT_TRUE(choose(mode(), "Secure"));
    paste(password(), digits);
    AlertRecorder alerts;
    EXPECT_FALSE(pane().shouldPrint()) << digits;
    EXPECT_EQ(alerts.messages,
              (std::vector<std::string>{"Secure Print needs a Password of four digits.\n"}))
        << digits;
    EXPECT_EQ(d.setting("VDPrintMode"), "(none)");
    EXPECT_EQ(mode().indexOfSelectedItem(), 3);
  }
}

TEST_F(SecurityPane, FourDigitsPrintAsHexadecimalOfTheirBytes) {
  ASSERT_TRUE(choose(mode(), "Secure"));
  type(password(), "4711");
  AlertRecorder alerts;
  EXPECT_TRUE(pane().shouldPrint());
  EXPECT_TRUE(alerts.messages.empty());
  EXPECT_EQ(d.setting("VDPrintMode"), "Secure");
  EXPECT_EQ(d.setting("xq.veldora.printers.T9.secureKey"), "34373131");
  EXPECT_EQ(d.setting("xq.veldora.printers.T9.loginName"), "Alice Example");
}

TEST_F(SecurityPane, SavingWithAShortPasswordGoesBackToTheDefaultMode) {
  ASSERT_TRUE(choose(mode(), "Secure"));
  type(password(), "12");
  AlertRecorder alerts;
  std::string error;
  EXPECT_TRUE(pane().saveValuesAndReturnError(&error));
  EXPECT_EQ(alerts.messages,
            (std::vector<std::string>{"Secure Print needs a Password of four digits.\n"}));
  EXPECT_EQ(mode().indexOfSelectedItem(), 0);
  EXPECT_EQ(d.perPrinter("VDPrintMode"), "Print");
  // Marked in the host's PPD record as well, as every stored choice is.
  EXPECT_EQ(d.marked("VDPrintMode"), "Print");
  EXPECT_FALSE(password().isEnabled());
  EXPECT_EQ(label("securePasswordStaticText").textColor(), Color::Grey);
}

TEST_F(SecurityPane, AnotherModeChecksNoPassword) {
  ASSERT_TRUE(choose(mode(), "Hold"));
  AlertRecorder alerts;
  EXPECT_TRUE(pane().shouldPrint());
  EXPECT_TRUE(alerts.messages.empty());
  EXPECT_EQ(d.setting("VDPrintMode"), "Hold");
  EXPECT_EQ(d.setting("xq.veldora.printers.T9.secureKey"), "");
}

TEST_F(SecurityPane, ThePasswordFieldTakesFourDigitsOnly) {
  ASSERT_TRUE(choose(mode(), "Secure"));
  type(password(), "a");
  EXPECT_EQ(password().stringValue(), "");
  paste(password(), "1a23");
  EXPECT_EQ(password().stringValue(), "123");
  type(password(), "45");
  EXPECT_EQ(password().stringValue(), "1234");
  paste(password(), "98765");
  EXPECT_EQ(password().stringValue(), "1234");
}

TEST_F(SecurityPane, TheSummaryShowsThePrintModeOnly) {
  ASSERT_TRUE(choose(mode(), "Secure"));
  type(password(), "4711");
  values::ValueRef summary = pane().summaryInfo();
  const values::Value* order = summary->find("Summary Display Order");
  ASSERT_TRUE(order);
  ASSERT_EQ(order->count(), 1u);
  EXPECT_EQ(order->at(0)->text(), "Print Mode");
  EXPECT_EQ(values::stringFor(summary.get(), "Print Mode"), "Secure Print");
  EXPECT_EQ(summary->count(), 2u);
}

TEST(SecurityPassword, NeverAppearsInTheLogsOrTheSummary) {
  std::vector<std::string> lines;
  system::setLogSinkForTesting([&](const std::string& l) { lines.push_back(l); });
  system::setSystemLogSinkForTesting([&](int, const std::string& l) { lines.push_back(l); });
  {
    MonoDialog d;
    PopUpButton& mode = d.control<PopUpButton>(kSecurity, "waitModePopUp");
    ASSERT_TRUE(choose(mode, "Secure"));
    type(d.control<TextField>(kSecurity, "securePasswordEditText"), "4711");
    ppdMarkOption(d.ppd(), "VDPrintMode", "Bogus");
    d.panel(kSecurity).PPDOptionKeyValueDidChange("VDPrintMode", "Bogus");
    ASSERT_TRUE(choose(mode, "Secure"));
    lines.push_back(values::stringFor(d.panel(kSecurity).summaryInfo().get(), "Print Mode"));
    EXPECT_TRUE(d.panel(kSecurity).shouldPrint());
    std::string error;
    d.panel(kSecurity).saveValuesAndReturnError(&error);
  }
  system::setLogSinkForTesting(nullptr);
  system::setSystemLogSinkForTesting(nullptr);
  ASSERT_FALSE(lines.empty());  // the unknown print mode's line at least
  for (const std::string& l : lines) {
    EXPECT_EQ(l.find("4711"), std::string::npos) << l;
    EXPECT_EQ(l.find("34373131"), std::string::npos) << l;
  }
}

// A constraint of the library's fixture: without the flash memory, no print
// mode can be chosen, and the pop-up's label greys with it.
TEST(SecurityConstraints, APPDConstraintOnThePrintModeGreysItsLabel) {
  MonoDialog d({"Tolvern", "Security"}, CONSTRAINTS_PPD);
  PopUpButton& mode = d.control<PopUpButton>(kSecurity, "waitModePopUp");
  TextField& label = d.control<TextField>(kSecurity, "waitModeStaticText");
  EXPECT_TRUE(mode.isEnabled());
  ppdMarkOption(d.ppd(), "OptFlash", "False");
  d.panel(kSecurity).PPDOptionKeyValueDidChange("OptFlash", "False");
  EXPECT_FALSE(mode.isEnabled());
  EXPECT_EQ(label.textColor(), Color::Grey);
  ppdMarkOption(d.ppd(), "OptFlash", "True");
  d.panel(kSecurity).willShow();
  EXPECT_TRUE(mode.isEnabled());
  EXPECT_EQ(label.textColor(), Color::Black);
}

// The secure print mode constrains accounting in the fixture: the
// accounting pane's check box is disabled and leaves its forbidden choice.
TEST(SecurityConstraints, TheSecureModeTurnsAccountingOffInTheOtherPane) {
  TestUser user;
  MonoDialog d({"Tolvern", "Security"}, CONSTRAINTS_PPD);
  widgets::Button& box = d.control<widgets::Button>(0, "tolvernCheckBox");
  click(box, 1);
  ASSERT_TRUE(choose(d.control<PopUpButton>(kSecurity, "waitModePopUp"), "Secure"));
  d.panel(0).willShow();
  EXPECT_FALSE(box.isEnabled());
  EXPECT_EQ(box.state(), 0);
  EXPECT_EQ(d.perPrinter("VDTolvern"), "False");
  EXPECT_EQ(d.marked("VDTolvern"), "False");
}

TEST(SecurityScripts, ReportWhatTheScriptsBesideThePaneSay) {
  checkScripts(std::string(PANE_SCRIPTS));
}

}  // namespace
