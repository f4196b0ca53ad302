// The print-and-hold panel: the four keys from the moment it exists, stored
// modes in the list's own form, the controls each mode shows, the save's
// checks with their alerts and focus, the login-name box, the fields'
// formatters, and the summary with the PIN masked. The host is never asked.
#include <gtest/gtest.h>

#include "PrintAndHoldPanel.h"
#include "RecordingHost.h"

namespace panesuite {
namespace {

namespace widgets = platform::widgets;
using testing::AlertRecorder;
using testing::fixture;
using testing::RecordingHost;
using testing::summaryLines;

// Drives the panel's controller through its widgets and compares what reaches the host's print
// settings with what the controls, alerts and summary show. The made helper builds host, model and
// controller, and opened adds the view and the restore. The choose and paste helpers then act as a
// user would, so that the panel's actions and field handling run. The host member belongs to the
// panel made last, so a test reads its settings before it makes another panel.
const char* const kPinAlert = "Enter a PIN of 4 digits, each from 0 to 9.";
const char* const kNameAlert = "Enter the user name the printer holds the job under.";

class PrintAndHoldPanelTest : public testing::PanelTest {
 protected:
  // The panel as the dialog opens it: made, its view, restored.
  std::shared_ptr<PrintAndHoldPanelController> opened(
      std::map<std::string, std::string> stored = {}) {
    auto p = made(stored);
    // An EXPECT, because gtest's ASSERT macros return from the function without a value and this
    // function returns the panel.
    EXPECT_TRUE(p->panelView());
    std::string error;
    p->restoreValuesAndReturnError(&error);
    return p;
  }
  std::shared_ptr<PrintAndHoldPanelController> made(std::map<std::string, std::string> stored) {
    // The storage and the handler share this one host, so a value the model stores is the value a
    // test reads back through the member.
    host = std::make_shared<RecordingHost>(fixture("fixture-panels.ppd"), stored);
    return std::make_shared<PrintAndHoldPanelController>(std::make_shared<PrintAndHoldPanelModel>(
        std::make_shared<PPDDataStorage>(host), std::make_shared<PrinterSettingHandler>(host)));
  }
  // A user's choice of a mode row.
  static void choose(PrintAndHoldPanelController& p, long row) {
    // The selection is set before the action is sent, so the handler finds the new row in place,
    // as after a click.
    p.ibmPrintAndHold->selectCellAtIndex(row);
    p.ibmPrintAndHold->sendAction();
  }
  // A user's paste into a field: one edit session.
  static void paste(widgets::TextField& field, const std::string& text) {
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_TRUE(field.beginEditing());
    // Selecting the whole old text makes the paste replace it: "bob" over "alice" gives "bob",
    // with nothing of the old name left.
    field.currentEditor()->setSelectedRange(widgets::Range{0, field.length()});
    field.replaceSelection(text);
    field.endEditing();
  }
  std::shared_ptr<RecordingHost> host;
};

// Uses made and not opened: neither the view nor the restore has run, so the constructors alone
// must have stored the keys. The empty PIN is stored as an empty text and not left out, hence
// "JRHOLDKEY=".
TEST_F(PrintAndHoldPanelTest, TheFourKeysAreStoredWhenThePanelIsMade) {
  auto p = made({});
  EXPECT_EQ(host->settings(), (std::vector<std::string>{"JRHOLDKEY=", "JRLoggedInUsr=True",
                                                        "JRUSERNAME=alice", "PrintTo=JRPrinter"}));
  // Stored values are kept as they are until the panel shows them.
  auto kept = made({{"JRUSERNAME", "bob"}, {"JRHOLDKEY", "4711"}, {"JRLoggedInUsr", "False"}});
  // The three stored values survive, and only the absent "PrintTo" is filled with its first value.
  EXPECT_EQ(host->settings(), (std::vector<std::string>{"JRHOLDKEY=4711", "JRLoggedInUsr=False",
                                                        "JRUSERNAME=bob", "PrintTo=JRPrinter"}));
  EXPECT_TRUE(host->asked.empty());
}

// The match ignores case and the list's spelling is written back: "jrconf" selects row 1 and
// becomes "JRConf". An unknown or empty text selects row 0, and "JRPrinter" replaces it in the
// settings.
TEST_F(PrintAndHoldPanelTest, AStoredModeComesBackInTheListsOwnForm) {
  struct Case {
    const char* stored;
    long row;
    const char* back;
  } cases[] = {{"jrconf", 1, "JRConf"},     {"JRRESERVE", 2, "JRReserve"},
               {"JRVerify", 3, "JRVerify"}, {"jrrepeat", 4, "JRRepeat"},
               {"Bogus", 0, "JRPrinter"},   {"", 0, "JRPrinter"}};
  for (const auto& c : cases) {
    auto p = opened({{"PrintTo", c.stored}});
    EXPECT_EQ(p->ibmPrintAndHold->selectedRow(), c.row) << c.stored;
    EXPECT_EQ(host->setting("PrintTo"), c.back) << c.stored;
  }
}

// The user flag stands for three controls (box, field and label) and the pin flag for two. Row 1
// alone shows both groups, row 0 neither.
TEST_F(PrintAndHoldPanelTest, EachModeShowsItsControls) {
  struct Case {
    long row;
    bool user;
    bool pin;
    const char* mode;
  } cases[] = {{0, false, false, "JRPrinter"},
               {1, true, true, "JRConf"},
               {2, true, false, "JRReserve"},
               {3, true, false, "JRVerify"},
               {4, true, false, "JRRepeat"}};
  for (const auto& c : cases) {
    auto p = opened();
    choose(*p, c.row);
    EXPECT_EQ(host->setting("PrintTo"), c.mode);
    EXPECT_EQ(!p->ibbUseLoggedInUsr->isHidden(), c.user) << c.row;
    EXPECT_EQ(!p->ibtUserName->isHidden(), c.user) << c.row;
    EXPECT_EQ(!p->ibtUserNameLabel->isHidden(), c.user) << c.row;
    EXPECT_EQ(!p->ibtPin->isHidden(), c.pin) << c.row;
    EXPECT_EQ(!p->ibtPinLabel->isHidden(), c.pin) << c.row;
  }
  auto p = opened();
  EXPECT_EQ(p->ibmPrintAndHold->numberOfRows(), 5u);
  std::vector<std::string> titles;
  for (size_t i = 0; i < 5; ++i) titles.push_back(p->ibmPrintAndHold->cellAtIndex(i)->title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Print at once", "Confidential print",
                                              "Reserve print", "Verify print", "Repeat print"}));
  EXPECT_EQ(p->ibtPrintAndHoldLabel->stringValue(), "Print and Hold:");
  EXPECT_EQ(p->ibtUserNameLabel->stringValue(), "User name:");
  EXPECT_EQ(p->ibtPinLabel->stringValue(), "PIN (####, digits 0 to 9):");
  EXPECT_EQ(p->ibbUseLoggedInUsr->title(), "Use the login name");
  // A row outside the list is the first one.
  p->setPNHUILayout(7);
  EXPECT_EQ(p->ibmPrintAndHold->selectedRow(), 0);
  EXPECT_EQ(host->setting("PrintTo"), "JRPrinter");
  EXPECT_TRUE(host->asked.empty());
}

// The name is wanted in rows 1 to 4 and the PIN in row 1 alone. Blanks do not count as a name: "
// " in row 2 brings the name alert.
TEST_F(PrintAndHoldPanelTest, SavingAHeldJobWantsANameAndForAConfidentialOneAPin) {
  struct Case {
    const char* what;
    long row;
    const char* name;  // typed with the login-name box off
    const char* pin;
    bool saved;
    const char* alert;  // nullptr: none
    bool pinFocused;
  } cases[] = {
      {"confidential with a short PIN", 1, "bob", "12", false, kPinAlert, true},
      {"confidential with four digits", 1, "bob", "4711", true, nullptr, false},
      {"confidential without a PIN", 1, "bob", "", false, kPinAlert, true},
      {"reserve asks for no PIN", 2, "bob", "", true, nullptr, false},
      {"verify asks for no PIN", 3, "bob", "", true, nullptr, false},
      {"repeat asks for no PIN", 4, "bob", "", true, nullptr, false},
      {"reserve without a name", 2, "  ", "", false, kNameAlert, false},
      {"confidential without a name", 1, "", "4711", false, kNameAlert, false},
      {"off with anything", 0, "", "1", true, nullptr, false},
  };
  for (const auto& c : cases) {
    auto p = opened();
    // Made anew for each case, so its list holds the alerts of this case only.
    AlertRecorder user;
    choose(*p, c.row);
    // The box goes off before the paste, since the name field is read-only while it is on.
    p->ibbUseLoggedInUsr->setState(widgets::kOffState);
    p->ibbUseLoggedInUsr->sendAction();
    paste(*p->ibtUserName.get(), c.name);
    // Only row 1 shows the PIN field, so only there can a user type into it; the pin column is not
    // used in the other rows.
    if (c.row == 1) paste(*p->ibtPin.get(), c.pin);
    std::string error;
    EXPECT_EQ(p->saveValuesAndReturnError(&error), c.saved) << c.what;
    // A null alert stands for an empty list, so a case expects exactly one alert or none.
    EXPECT_EQ(user.alerts, c.alert ? std::vector<std::string>{c.alert} : std::vector<std::string>())
        << c.what;
    // The paste has closed its own edit session, so a field that is being edited now got the focus
    // from the refused save.
    EXPECT_EQ(p->ibtPin->isEditing(), c.pinFocused) << c.what;
    // Comparing the pointers is enough, because the table uses the same constant; a null alert is
    // unequal to it.
    EXPECT_EQ(p->ibtUserName->isEditing(), c.alert == kNameAlert) << c.what;
    // The name is stored as it was typed, even when the save is refused: the two blanks stay in
    // the settings.
    EXPECT_EQ(host->setting("JRUSERNAME"), c.name) << c.what;
  }
}

TEST_F(PrintAndHoldPanelTest, TheLoginNameBoxKeepsATypedName) {
  auto p = opened();
  // Row 2 shows the box and the name field, which are hidden in row 0.
  choose(*p, 2);
  // On at first: the name field is read-only and greyed.
  EXPECT_EQ(p->ibbUseLoggedInUsr->state(), widgets::kOnState);
  EXPECT_FALSE(p->ibtUserName->isEditable());
  EXPECT_TRUE(widgets::isGreyed(p->ibtUserNameLabel->textColor()));
  EXPECT_EQ(p->ibtUserName->stringValue(), "alice");
  p->ibbUseLoggedInUsr->setState(widgets::kOffState);
  p->ibbUseLoggedInUsr->sendAction();
  EXPECT_TRUE(p->ibtUserName->isEditable());
  EXPECT_EQ(p->ibtUserName->textColor(), widgets::Color::SelectedControlText);
  EXPECT_EQ(host->setting("JRLoggedInUsr"), "False");
  // The two escaped bytes are one character in UTF-8. A hex escape runs on over following hex
  // digits; the "r" ends this one.
  paste(*p->ibtUserName.get(), "J\xC3\xB6rg");
  EXPECT_EQ(host->setting("JRUSERNAME"), "J\xC3\xB6rg");
  p->ibbUseLoggedInUsr->setState(widgets::kOnState);
  p->ibbUseLoggedInUsr->sendAction();
  EXPECT_EQ(host->setting("JRLoggedInUsr"), "True");
  // Turning the box on leaves the typed name in "JRUSERNAME"; only "JRLoggedInUsr" changes, while
  // the summary below shows the login name.
  EXPECT_EQ(host->setting("JRUSERNAME"), "J\xC3\xB6rg");
  EXPECT_EQ(summaryLines(p->summaryInfo()),
            (std::vector<std::string>{"Print and Hold=Reserve print", "Use the login name=True",
                                      "User name:=alice", "PIN (####, digits 0 to 9):="}));
  // An empty field takes the login name when the box goes on.
  p->ibbUseLoggedInUsr->setState(widgets::kOffState);
  p->ibbUseLoggedInUsr->sendAction();
  // A single blank counts as empty, so here the login name replaces it in the field and in the
  // settings, unlike the typed name above.
  paste(*p->ibtUserName.get(), " ");
  p->ibbUseLoggedInUsr->setState(widgets::kOnState);
  p->ibbUseLoggedInUsr->sendAction();
  EXPECT_EQ(p->ibtUserName->stringValue(), "alice");
  EXPECT_EQ(host->setting("JRUSERNAME"), "alice");
}

TEST_F(PrintAndHoldPanelTest, TheSummaryShowsThePinAsAsterisks) {
  auto p = opened({{"PrintTo", "JRConf"},
                   {"JRLoggedInUsr", "False"},
                   {"JRUSERNAME", "bob"},
                   {"JRHOLDKEY", "4711"}});
  EXPECT_EQ(
      summaryLines(p->summaryInfo()),
      (std::vector<std::string>{"Print and Hold=Confidential print", "Use the login name=False",
                                "User name:=bob", "PIN (####, digits 0 to 9):=****"}));
  EXPECT_EQ(traced("4711", true), 0u);
  // Looks for the digits anywhere in each line, so a trace line added later that carries the PIN
  // fails here too.
  for (const auto& line : services.lines) EXPECT_EQ(line.find("4711"), std::string::npos) << line;
}

TEST_F(PrintAndHoldPanelTest, TheFieldsRefuseWhatTheirFormattersRefuse) {
  auto p = opened({{"PrintTo", "JRConf"}, {"JRLoggedInUsr", "False"}});
  AlertRecorder user;
  widgets::TextField& pin = *p->ibtPin.get();
  ASSERT_TRUE(pin.beginEditing());
  // Typed one character at a time in one session: "a" is refused as no digit and "5" as a fifth
  // character, which leaves "1234".
  for (const char* c : {"1", "2", "a", "3", "4", "5"}) pin.replaceSelection(c);
  pin.endEditing();
  EXPECT_EQ(pin.stringValue(), "1234");
  EXPECT_EQ(host->setting("JRHOLDKEY"), "1234");
  widgets::TextField& name = *p->ibtUserName.get();
  // Exactly 32 characters are still accepted. The empty alert list below also shows that the PIN's
  // refusals above raised no alert.
  paste(name, std::string(32, 'n'));
  EXPECT_TRUE(user.alerts.empty());
  ASSERT_TRUE(name.beginEditing());
  EXPECT_FALSE(name.replaceSelection("n"));
  EXPECT_FALSE(name.replaceSelection("\""));
  name.endEditing();
  // Two equal texts, one alert for each refused character.
  EXPECT_EQ(user.alerts,
            (std::vector<std::string>(
                2, "A user name has at most 32 characters and no double quote (\").")));
  EXPECT_EQ(host->setting("JRUSERNAME"), std::string(32, 'n'));
}

}  // namespace
}  // namespace panesuite
