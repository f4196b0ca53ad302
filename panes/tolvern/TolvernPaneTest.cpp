// The accounting bundle as the print dialog loads it, on the sample T9 PPD
// beside the secure-print bundle: its panel lists, the pane's start, the
// fields while accounting is on and off, the empty user name at print time
// and when the values are saved, what reaches the print settings, the
// summary; the sample PPD's choices the panes rely on; and the panehost
// scripts kept beside the pane.
#include <gtest/gtest.h>

#include "PaneTestSupport.h"
#include "bundle/PluginBundle.h"

namespace {

using namespace platform;
using namespace panetest;
using widgets::Button;
using widgets::Color;
using widgets::TextField;

// Drives the accounting pane through a dialog that loads the bundle, clicking and typing as a user
// would and then reading the controls, the per-printer choice, the PPD marks and the print
// settings. The TolvernPane tests share a fixture in which the accounting panel has index 0. The
// TolvernPlugIn tests load the bundle themselves and ask its principal class for panels.
constexpr size_t kTolvern = 0;

class TolvernPane : public ::testing::Test {
 protected:
  Button& box() { return d.control<Button>(kTolvern, "tolvernCheckBox"); }
  TextField& name() { return d.control<TextField>(kTolvern, "userNameEditText"); }
  TextField& section() { return d.control<TextField>(kTolvern, "sectionNameEditText"); }
  TextField& label(const char* outlet) { return d.control<TextField>(kTolvern, outlet); }

  // Members are built in order of declaration, so the test user is in place before the dialog
  // starts the pane and the login name becomes the first user name. Keep this order.
  TestUser alice;
  MonoDialog d;
};

TEST_F(TolvernPane, StartsWithAccountingOffAndTheLoginName) {
  pdehost::PDEPanel& p = d.panel(kTolvern);
  EXPECT_EQ(p.panelName(), "Job Accounting");
  EXPECT_EQ(p.panelKind(), "xq.veldora.print.pde.T9.Tolvern");
  values::ValueRef keys = p.supportedPPDOptionKeys();
  ASSERT_TRUE(keys);
  std::vector<std::string> got;
  for (const auto& k : keys->items()) got.push_back(k->text());
  // The label rows of the pane's table name UserName and SectionName a second time, yet each key
  // is listed once, in table order.
  EXPECT_EQ(got, (std::vector<std::string>{"VDTolvern", "UserName", "SectionName"}));

  EXPECT_EQ(box().title(), "Job Accounting");
  EXPECT_EQ(box().state(), 0);
  EXPECT_EQ(name().stringValue(), "alice");
  EXPECT_EQ(section().stringValue(), "");
  EXPECT_FALSE(name().isEnabled());
  EXPECT_FALSE(section().isEnabled());
  EXPECT_EQ(label("userNameStaticText").stringValue(), "User Name:");
  EXPECT_EQ(label("sectionNameStaticText").stringValue(), "Section Name:");
  EXPECT_EQ(label("userNameStaticText").textColor(), Color::Grey);
  EXPECT_EQ(label("sectionNameStaticText").textColor(), Color::Grey);
  EXPECT_TRUE(name().isKindOfClass("VDTextField_A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26"));
}

TEST_F(TolvernPane, AccountingOnEnablesTheFieldsAndStoresItsChoice) {
  click(box(), 1);
  EXPECT_TRUE(name().isEnabled());
  EXPECT_TRUE(section().isEnabled());
  EXPECT_EQ(label("userNameStaticText").textColor(), Color::Black);
  // The choice is stored at the click itself, with no save or print in between: the per-printer
  // value and the PPD mark are both read back right away.
  EXPECT_EQ(d.perPrinter("VDTolvern"), "True");
  EXPECT_EQ(d.marked("VDTolvern"), "True");
  click(box(), 0);
  EXPECT_FALSE(name().isEnabled());
  EXPECT_EQ(d.perPrinter("VDTolvern"), "False");
}

TEST_F(TolvernPane, AnEmptyUserNameStopsThePrintWithTheAlertsText) {
  click(box(), 1);
  paste(name(), "");
  AlertRecorder alerts;
  EXPECT_FALSE(d.panel(kTolvern).shouldPrint());
  EXPECT_EQ(alerts.messages,
            (std::vector<std::string>{"The User Name is empty. Job Accounting needs a User Name to "
                                      "print the job.\n"}));
  // Nothing went to the top level of the settings.
  EXPECT_EQ(d.setting("VDTolvern"), "(none)");
  // After a refused print the box is still on, so the user can type a name and print again; only
  // saving switches accounting off.
  EXPECT_EQ(box().state(), 1);
}

TEST_F(TolvernPane, SavingWithAnEmptyUserNameSwitchesAccountingOff) {
  click(box(), 1);
  paste(name(), "");
  AlertRecorder alerts;
  std::string error;
  // Saving succeeds although the check found an empty name, because switching accounting off
  // leaves nothing that needs one.
  EXPECT_TRUE(d.panel(kTolvern).saveValuesAndReturnError(&error));
  EXPECT_EQ(
      alerts.messages,
      (std::vector<std::string>{"Job Accounting has been turned off: the User Name is empty.\n"}));
  EXPECT_EQ(d.perPrinter("VDTolvern"), "False");
  // Marked in the host's PPD record as well, as every stored choice is.
  EXPECT_EQ(d.marked("VDTolvern"), "False");
  EXPECT_EQ(box().state(), 0);
  EXPECT_FALSE(name().isEnabled());
  EXPECT_EQ(label("userNameStaticText").textColor(), Color::Grey);
  // Off, nothing more is checked.
  alerts.messages.clear();
  EXPECT_TRUE(d.panel(kTolvern).shouldPrint());
  EXPECT_TRUE(alerts.messages.empty());
}

TEST_F(TolvernPane, AccountingOffChecksNothing) {
  click(box(), 1);
  paste(name(), "");
  // Switching off disables the name field, and the error check passes over disabled fields, so the
  // empty name raises no alert.
  click(box(), 0);
  AlertRecorder alerts;
  EXPECT_TRUE(d.panel(kTolvern).shouldPrint());
  EXPECT_TRUE(alerts.messages.empty());
  EXPECT_EQ(d.setting("VDTolvern"), "False");
}

TEST_F(TolvernPane, PrintingCopiesTheNamesAsHexadecimalAndTheFullName) {
  click(box(), 1);
  paste(name(), "J\xC3\xB6rg");
  // The two UTF-8 bytes of the o with diaeresis are dropped, which leaves three ASCII letters. The
  // space typed into the section field below goes the same way.
  EXPECT_EQ(name().stringValue(), "Jrg");
  type(section(), "Sales 7");
  EXPECT_EQ(section().stringValue(), "Sales7");
  EXPECT_TRUE(d.panel(kTolvern).shouldPrint());
  EXPECT_EQ(d.setting("VDTolvern"), "True");
  // Two hexadecimal digits for each byte: J is 4A, r is 72 and g is 67. The section name gives 53
  // 61 6C 65 73 37 by the same rule.
  EXPECT_EQ(d.setting("xq.veldora.printers.T9.userName"), "4A7267");
  EXPECT_EQ(d.setting("xq.veldora.printers.T9.sectionName"), "53616C657337");
  // Despite the key's name this holds the user's full name; the login name is "alice".
  EXPECT_EQ(d.setting("xq.veldora.printers.T9.loginName"), "Alice Example");
}

TEST_F(TolvernPane, AnEmptySectionNameIsStoredEmpty) {
  click(box(), 1);
  paste(section(), "");
  EXPECT_TRUE(d.panel(kTolvern).shouldPrint());
  // Only the user name has an alert for being empty, so the print goes ahead and the empty text
  // encodes to no digits.
  EXPECT_EQ(d.setting("xq.veldora.printers.T9.sectionName"), "");
  EXPECT_EQ(d.setting("xq.veldora.printers.T9.userName"), "616C696365");
}

TEST_F(TolvernPane, TheSummaryListsTheNamesOnlyWhileAccountingIsOn) {
  auto titles = [&] {
    values::ValueRef s = d.panel(kTolvern).summaryInfo();
    std::vector<std::string> out;
    // The order list holds the titles, and each title is in turn the key of its value in the same
    // dictionary.
    for (const auto& t : s->find("Summary Display Order")->items()) {
      out.push_back(t->text() + "=" + values::stringFor(s.get(), t->text()));
    }
    return out;
  };
  EXPECT_EQ(titles(), (std::vector<std::string>{"Job Accounting=Off"}));
  click(box(), 1);
  paste(section(), "Sales7");
  EXPECT_EQ(titles(), (std::vector<std::string>{"Job Accounting=On", "User Name=alice",
                                                "Section Name=Sales7"}));
}

TEST_F(TolvernPane, TheHostsChangeOfTheOptionReachesTheCheckBox) {
  // The host marks its own record first and then tells the pane, so the pane has to follow a
  // change that no click started.
  ppdMarkOption(d.ppd(), "VDTolvern", "True");
  d.panel(kTolvern).PPDOptionKeyValueDidChange("VDTolvern", "True");
  EXPECT_EQ(box().state(), 1);
  EXPECT_TRUE(name().isEnabled());
  EXPECT_EQ(d.perPrinter("VDTolvern"), "True");
}

TEST_F(TolvernPane, HidingAbortsTheEditOfAnEnabledField) {
  click(box(), 1);
  // The box was switched on first because the name field starts disabled and the test needs one
  // that can be edited.
  ASSERT_TRUE(name().beginEditing());
  EXPECT_TRUE(d.panel(kTolvern).shouldHide());
  EXPECT_FALSE(name().isEditing());
}

TEST(TolvernStored, RestoresTheStoredValuesOfThePrinter) {
  auto stored = values::Value::makeDictionary();
  auto model = values::Value::makeDictionary();
  auto printer = values::Value::makeDictionary();
  printer->set("VDTolvern", values::Value::makeString("True"));
  // Decodes as 62, 6F, 62, which is "bob". The dictionaries nest by model "T9" and then by printer
  // "t9".
  printer->set("xq.veldora.printers.T9.userName", values::Value::makeString("626F62"));
  printer->set("xq.veldora.printers.T9.sectionName", values::Value::makeString("not hex"));
  model->set("t9", printer);
  stored->set("T9", model);
  MonoDialog d({"Tolvern"}, samplePPD(), stored);
  EXPECT_EQ(d.control<Button>(kTolvern, "tolvernCheckBox").state(), 1);
  EXPECT_EQ(d.control<TextField>(kTolvern, "userNameEditText").stringValue(), "bob");
  // A stored text that does not decode is taken as it is.
  EXPECT_EQ(d.control<TextField>(kTolvern, "sectionNameEditText").stringValue(), "not hex");
}

// The principal class as the host asks it, twice and for another type.
class TolvernPlugIn : public ::testing::Test {
 protected:
  // The bundle must be loaded before its principal object can be made, and that object gets
  // initWithBundle before it is asked for panels. A failed assertion here keeps the test body from
  // running.
  void SetUp() override {
    std::string error;
    bundle_ = bundle::PluginBundle::load(bundleFolder("Tolvern"), &error);
    ASSERT_TRUE(bundle_) << error;
    plugIn_ = std::dynamic_pointer_cast<pdehost::PDEPlugIn>(bundle_->createPrincipal());
    ASSERT_TRUE(plugIn_);
    ASSERT_TRUE(plugIn_->initWithBundle(bundle_));
  }
  std::shared_ptr<bundle::PluginBundle> bundle_;
  std::shared_ptr<pdehost::PDEPlugIn> plugIn_;
};

TEST_F(TolvernPlugIn, AnotherTypeGetsAnEmptyList) {
  MonoDialog d(std::vector<std::string>{});
  auto list =
      plugIn_->PDEPanelsForType("00000000-0000-0000-0000-000000000000", d.host().callback());
  // An unknown type gives a list that exists and is empty; a null list is the answer when the
  // queue has no PPD record.
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->empty());
  EXPECT_EQ(bundle_->principalClass(), "TolvernPDEPlugIn_A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26");
}

TEST_F(TolvernPlugIn, ASecondPanelListGivesASecondIndependentPane) {
  MonoDialog d(std::vector<std::string>{});
  auto first = plugIn_->PDEPanelsForType(pdehost::kPrintDialogPanelType, d.host().callback());
  auto second = plugIn_->PDEPanelsForType(pdehost::kPrintDialogPanelType, d.host().callback());
  ASSERT_TRUE(first && second);
  ASSERT_EQ(first->size(), 1u);
  ASSERT_EQ(second->size(), 1u);
  ASSERT_NE((*first)[0], (*second)[0]);
  widgets::View* a = (*first)[0]->panelView();
  widgets::View* b = (*second)[0]->panelView();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  auto boxOf = [](widgets::View* v) {
    for (const auto& s : v->subviews()) {
      if (s->interfaceName() == "tolvernCheckBox") return dynamic_cast<Button*>(s.get());
    }
    // The cast gives both returns the type Button*, as the deduced return type of a lambda must be
    // the same at each return.
    return static_cast<Button*>(nullptr);
  };
  click(*boxOf(a), 1);
  // The two panes share a host but not their controls, so a click in the first leaves the second
  // as it started.
  EXPECT_EQ(boxOf(b)->state(), 0);
  // The first goes; the second still answers the host, and the paper
  // notification reaches it alone.
  first.reset();
  EXPECT_TRUE(d.host().changePaper("A3"));
  EXPECT_TRUE((*second)[0]->shouldPrint());
}

// A host whose queue has no PPD record: no pane, the platform's nil.
class NoPPDCallback : public pdehost::PDEPlugInCallback {
 public:
  printing::PrintSettings* printSettings() override { return &settings_; }
  printing::PrintSession* printSession() override { return &session_; }
  printing::PageFormat* pageFormat() override { return &pageFormat_; }
  // The null record is the condition under test.
  ppd_file_t* ppdFile() override { return nullptr; }
  printing::Printer* PMPrinter() override { return nullptr; }
  bool willChangePPDOptionKeyValue(const std::string&, const std::string&) override { return true; }

 private:
  printing::PrintSettings settings_;
  printing::PrintSession session_{nullptr, "en"};
  printing::PageFormat pageFormat_;
};

TEST_F(TolvernPlugIn, WithoutAPPDRecordThereIsNoPanelList) {
  auto callback = std::make_shared<NoPPDCallback>();
  EXPECT_FALSE(plugIn_->PDEPanelsForType(pdehost::kPrintDialogPanelType, callback));
}

// The sample T9 PPD carries the options the mono panes are made for, in
// the order they rely on: a check box's off state is the first choice, and
// the fourth print mode is the private hold.
TEST(SampleT9PPD, HasTheChoicesThePanesRelyOn) {
  ppd_file_t* ppd = ppdOpenFile(samplePPD().c_str());
  ASSERT_TRUE(ppd);
  ppd_option_t* tolvern = ppdFindOption(ppd, "VDTolvern");
  ASSERT_TRUE(tolvern);
  ASSERT_EQ(tolvern->num_choices, 2);
  EXPECT_STREQ(tolvern->choices[0].choice, "False");
  EXPECT_STREQ(tolvern->choices[1].choice, "True");
  ppd_option_t* mode = ppdFindOption(ppd, "VDPrintMode");
  ASSERT_TRUE(mode);
  // At least four choices are required before index 3 is read, so a shorter list fails here
  // instead of being read past its end.
  ASSERT_GE(mode->num_choices, 4);
  EXPECT_STREQ(mode->choices[3].choice, "Secure");
  // The shipped file constrains neither option.
  for (int i = 0; i < ppd->num_consts; ++i) {
    // A constraint names two options, so both sides are compared with each option name.
    for (const char* option : {ppd->consts[i].option1, ppd->consts[i].option2}) {
      EXPECT_STRNE(option, "VDTolvern");
      EXPECT_STRNE(option, "VDPrintMode");
    }
  }
  ppdClose(ppd);
}

TEST(TolvernScripts, ReportWhatTheScriptsBesideThePaneSay) {
  checkScripts(std::string(PANE_SCRIPTS));
}

}  // namespace
