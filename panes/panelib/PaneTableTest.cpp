// The pane table: supported keys, values pushed into and read from each
// kind of control, titles from the bundle's strings, pop-ups from the PPD,
// summary texts, defaults.
#include <gtest/gtest.h>

#include "PaneTable.h"
#include "PanelibTestSupport.h"
#include "bundle/PluginBundle.h"
#include "system/UserAccount.h"
#include "widgets/Button.h"
#include "widgets/PopUpButton.h"
#include "widgets/TextField.h"

namespace {

using namespace panelib;
using platform::values::Value;
using platform::values::ValueRef;
using namespace platform::widgets;
using panelibtest::Dialog;
using panelibtest::LogCapture;

// Exercises the pane-table functions on widget objects, with the PPD that Dialog supplies and a
// probe plug-in loaded from the build folder. AccountingPane gives a test its own controls and a
// table pointing at them, and LogCapture collects the error lines. Several tests first put a
// control into the opposite state, so that a function that does nothing cannot pass. The expected
// texts, choice keys and item counts depend on that PPD and on the strings in the probe bundle.
const char* const kProbeIdentifier = "xq.veldora.test.PanelibProbeTolvern";

// The accounting pane's table over controls of its own.
struct AccountingPane {
  // The rows hold the addresses of this object's own members, so a copy of it would have a table
  // that points at the controls of the original.
  AccountingPane() {
    box.setButtonType(ButtonType::Switch);
    // Tests address the rows by position: 0 is the box, 1 and 2 the edit texts, 3 and 4 the
    // labels. The last, default-made row has kind kRowEnd and closes the table.
    table = {
        {&box, kRowCheckBox, "VDTolvern", "VDTolvern", std::nullopt, false},
        {&user, kRowEditText, "xq.veldora.printers.T9.userName", "UserName", std::nullopt, false},
        {&section, kRowEditText, "xq.veldora.printers.T9.sectionName", "SectionName", std::nullopt,
         false},
        {&userLabel, kRowLabel, nullptr, "UserName", std::nullopt, true},
        {&sectionLabel, kRowLabel, nullptr, "SectionName", std::nullopt, true},
        {}};
  }
  Button box;
  TextField user, section, userLabel, sectionLabel;
  PaneTable table;
};

std::shared_ptr<platform::bundle::PluginBundle> probeBundle() {
  // The static keeps the bundle for the whole run and loads it once. A failed load is reported on
  // the first call and leaves null, so callers have to test the result.
  static std::shared_ptr<platform::bundle::PluginBundle> bundle = [] {
    std::string error;
    auto b = platform::bundle::PluginBundle::load(
        std::string(PANES_BUILD_DIR) + "/PanelibProbeTolvern.plugin", &error);
    EXPECT_TRUE(b) << error;
    return b;
  }();
  return bundle;
}

TEST(PaneTable, SupportedKeysAreTheTitleKeysOfTheRowsThatAreNoLabels) {
  AccountingPane p;
  ValueRef keys = CustomSupportedPPDOptionKeys(&p.table);
  ASSERT_TRUE(keys);
  // The two labels repeat the title keys "UserName" and "SectionName"; were they not skipped, the
  // count would be 5.
  ASSERT_EQ(keys->count(), 3u);
  EXPECT_EQ(keys->at(0)->text(), "VDTolvern");
  EXPECT_EQ(keys->at(1)->text(), "UserName");
  EXPECT_EQ(keys->at(2)->text(), "SectionName");
  EXPECT_EQ(CustomSupportedPPDOptionKeys(nullptr)->count(), 0u);
  EXPECT_EQ(searchTableIndex(&p.table, &p.section), 2);
  // The search, unlike the key list, does count labels, so the second label is found at 4.
  EXPECT_EQ(searchTableIndex(&p.table, &p.sectionLabel), 4);
  Button other;
  EXPECT_EQ(searchTableIndex(&p.table, &other), -1);
  EXPECT_EQ(searchTableIndex(&p.table, nullptr), -1);
  EXPECT_EQ(searchTableIndex(nullptr, &p.box), -1);
}

TEST(PaneTable, ValuesIntoAndOutOfEachKindOfControl) {
  Dialog d;
  PopUpButton mode;
  Button box;
  TextField text, label;
  PaneTableRow popUpRow{&mode, kRowPopUp, "VDPrintMode", "VDPrintMode", std::nullopt, false};
  PaneTableRow boxRow{&box, kRowCheckBox, "VDTolvern", "VDTolvern", std::nullopt, false};
  PaneTableRow textRow{&text, kRowEditText, "k", "K", std::nullopt, false};
  PaneTableRow labelRow{&label, kRowLabel, nullptr, "K", std::nullopt, true};
  initializePopup(d.ppd(), &popUpRow);
  ASSERT_EQ(mode.numberOfItems(), 4u);
  // The title and the key of one item differ, which shows that the two come from different fields
  // of the PPD choice.
  EXPECT_EQ(mode.itemAtIndex(3)->title, "Secure Print");
  EXPECT_EQ(mode.itemAtIndex(3)->representedObject->text(), "Secure");

  LogCapture log;
  // The order of the cases matters, since those on one control build on each other: "true" is
  // refused and the box still reads "False" from the case before, and "Gone" leaves "Hold"
  // selected. A label takes a push with 0 but has nothing to read back.
  struct Case {
    PaneTableRow* row;
    std::string value;
    int answer;
    std::optional<std::string> back;
  } cases[] = {
      {&boxRow, "True", 0, std::string("True")},
      {&boxRow, "False", 0, std::string("False")},
      {&boxRow, "true", 1, std::string("False")},
      {&textRow, "Jörg", 0, std::string("Jörg")},
      {&popUpRow, "Hold", 0, std::string("Hold")},
      {&popUpRow, "Gone", 1, std::string("Hold")},  // keeps its selection
      {&labelRow, "x", 0, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(setPPDValueToControl(c.row, c.value), c.answer) << c.value;
    EXPECT_EQ(getPPDValueFromControl(c.row), c.back) << c.value;
  }
  EXPECT_TRUE(log.has("[CheckBox] Error!"));
  EXPECT_TRUE(log.has("[PopUp] index is Not Found"));
  // A missing value and a missing row both count as nothing to do, not as errors.
  EXPECT_EQ(setPPDValueToControl(&boxRow, std::nullopt), 0);
  EXPECT_EQ(setPPDValueToControl(nullptr, std::string("True")), 0);

  // States -1 and 5 both read as no value, but only 5 has to leave a log line with its number.
  box.setAllowsMixedState(true);
  box.setState(-1);
  EXPECT_EQ(getPPDValueFromControl(&boxRow), std::nullopt);
  box.setState(5);
  EXPECT_EQ(getPPDValueFromControl(&boxRow), std::nullopt);
  EXPECT_TRUE(log.has("Error!(5)"));
}

TEST(PaneTable, SummaryTextsFromThePPDOrOnAndOff) {
  Dialog d;
  Button box;
  PopUpButton mode;
  PaneTableRow boxRow{&box, kRowCheckBox, "VDTolvern", "VDTolvern", std::nullopt, false};
  // Shares the box with boxRow, so one and the same state gives the PPD's wording for one row and
  // plain "On" or "Off" for the other.
  PaneTableRow noOption{&box, kRowCheckBox, "NoSuchOption", "X", std::nullopt, false};
  PaneTableRow popUpRow{&mode, kRowPopUp, "VDPrintMode", "VDPrintMode", std::nullopt, false};
  box.setState(1);
  EXPECT_EQ(getLocalizeValueFromControl(&boxRow, d.ppd()), "Accounting On");
  box.setState(0);
  EXPECT_EQ(getLocalizeValueFromControl(&boxRow, d.ppd()), "Accounting Off");
  EXPECT_EQ(getLocalizeValueFromControl(&noOption, d.ppd()), "Off");
  box.setState(1);
  EXPECT_EQ(getLocalizeValueFromControl(&noOption, nullptr), "On");
  initializePopup(d.ppd(), &popUpRow);
  setPPDValueToControl(&popUpRow, std::string("Secure"));
  EXPECT_EQ(getLocalizeValueFromControl(&popUpRow, d.ppd()), "Secure Print");
  EXPECT_EQ(getLocalizeValueFromPPD(d.ppd(), "VDTolvern", std::string("True")), "Accounting On");
  // Choice keys are matched with case, so "true" finds no text although "True" does.
  EXPECT_EQ(getLocalizeValueFromPPD(d.ppd(), "VDTolvern", std::string("true")), std::nullopt);
  EXPECT_EQ(getDefaultValueFromPPD(d.ppd(), "VDPrintMode"), "Normal");
  EXPECT_EQ(getDefaultValueFromPPD(d.ppd(), nullptr), std::nullopt);
}

TEST(PaneTable, TitlesFromTheBundleByItsIdentifier) {
  // initializeUI looks the bundle up by its identifier, so the plug-in has to be loaded before the
  // call.
  ASSERT_TRUE(probeBundle());
  Dialog d;
  AccountingPane p;
  // The old text is there to show that initializeUI empties the edit fields; a new field might be
  // empty anyway.
  p.user.setStringValue("old");
  initializeUI(d.ppd(), &p.table, kProbeIdentifier);
  EXPECT_EQ(p.box.title(), "Job accounting");
  EXPECT_EQ(p.userLabel.stringValue(), "User name:");
  EXPECT_EQ(p.user.stringValue(), "");
  // A key the strings lack shows as itself.
  EXPECT_EQ(p.sectionLabel.stringValue(), "SectionName:");

  LogCapture log;
  AccountingPane q;
  // Both controls start out the opposite of what is expected below: without a bundle the check box
  // becomes hidden and the label becomes visible.
  q.box.setHidden(false);
  q.userLabel.setHidden(true);
  initializeUI(d.ppd(), &q.table, "xq.veldora.test.NoSuchBundle");
  EXPECT_TRUE(log.has("init CheckBox Error!"));
  EXPECT_TRUE(log.has("init StaticText Error!"));
  EXPECT_TRUE(q.box.isHidden());
  EXPECT_FALSE(q.userLabel.isHidden());

  PopUpButton popUp;
  PaneTableRow missing{&popUp, kRowPopUp, "NoSuchOption", "X", std::nullopt, false};
  initializePopup(d.ppd(), &missing);
  EXPECT_TRUE(log.has("init Popup Error!"));
  EXPECT_TRUE(popUp.isHidden());
}

TEST(PaneTable, DefaultsFromThePPDAndTheLoginName) {
  platform::system::UserAccount user;
  user.loginName = "alice";
  user.fullName = "Alice Example";
  // Replaces the account for the whole process, not just for this test, so it has to be undone at
  // the end.
  platform::system::setUserAccountForTesting(user);
  Dialog d;
  AccountingPane p;
  p.box.setState(1);
  p.section.setStringValue("old");
  setDefaults(d.ppd(), &p.table);
  EXPECT_EQ(p.table[0].value, "False");
  EXPECT_EQ(p.box.state(), 0);
  // Holds only when the library is built with PANELIB_LOGIN_NAME_DEFAULT at 1; with 0 this row
  // would get the empty text like the section row.
  EXPECT_EQ(p.table[1].value, "alice");
  EXPECT_EQ(p.user.stringValue(), "alice");
  EXPECT_EQ(p.table[2].value, "");
  EXPECT_EQ(p.section.stringValue(), "");
  // Labels have neither a PPD default nor a rule of their own, so their value stays empty.
  EXPECT_EQ(p.table[3].value, std::nullopt);
  // Without a PPD the check box takes "False" all the same.
  p.box.setState(1);
  setDefaults(nullptr, &p.table);
  EXPECT_EQ(p.box.state(), 0);
  // The checks above are EXPECTs, which do not leave the test, so this reset is reached even after
  // one of them fails.
  platform::system::setUserAccountForTesting(std::nullopt);
}

TEST(PaneTable, MissingControlsTakeNothing) {
  Dialog d;
  PaneTable table = {{nullptr, kRowCheckBox, "VDTolvern", "VDTolvern", std::nullopt, false},
                     {nullptr, kRowPopUp, "VDPrintMode", "VDPrintMode", std::nullopt, false},
                     {nullptr, kRowEditText, "k", "K", std::nullopt, false},
                     {nullptr, kRowLabel, nullptr, "K", std::nullopt, true},
                     {}};
  // Whether the probe bundle is loaded makes no difference here: with null controls neither the
  // titled nor the untitled path has anything to change.
  initializeUI(d.ppd(), &table, kProbeIdentifier);
  setDefaults(d.ppd(), &table);
  // Defaults reach the rows even though there is no control to show them.
  EXPECT_EQ(table[0].value, "False");
  EXPECT_EQ(table[1].value, "Normal");
  // The loop also takes in the end row, whose kind matches no branch and so gives no value either.
  for (auto& row : table) {
    EXPECT_EQ(getPPDValueFromControl(&row), std::nullopt);
    EXPECT_EQ(getLocalizeValueFromControl(&row, d.ppd()), std::nullopt);
  }
}

}  // namespace
