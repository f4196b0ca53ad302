// The job-accounting panel: the four keys and their first values, the
// check box in any case of "True" stored back as "True", the fields
// enabled with it while their texts stay in the settings, each field's
// length limit with its own alert, and the summary's order.
#include <gtest/gtest.h>

#include "RecordingHost.h"
#include "TolverningPanel.h"

namespace panesuite {
namespace {

namespace widgets = platform::widgets;
using testing::AlertRecorder;
using testing::fixture;
using testing::RecordingHost;
using testing::summaryLines;

// Runs the panel's controller and model against a recording host that stands in for the print
// dialog, and judges them by the settings left in that host. Each test opens a panel through the
// fixture, optionally with settings already stored, which shows the view and restores the values.
// It then works the check box or a field's editor as a user would and compares the host's keys
// with what the controls show. The host is shared through the fixture and belongs to the panel
// opened last.
class TolverningPanelTest : public testing::PanelTest {
 protected:
  std::shared_ptr<TolverningPanelController> opened(
      std::map<std::string, std::string> stored = {}) {
    // A new host replaces the previous one on every call, so tests that open a panel per case
    // start from just the settings passed in. It must exist before the model, because the model's
    // storage and its setting handler both wrap this same host.
    host = std::make_shared<RecordingHost>(fixture("fixture-panels.ppd"), stored);
    auto p = std::make_shared<TolverningPanelController>(std::make_shared<TolverningPanelModel>(
        std::make_shared<PPDDataStorage>(host), std::make_shared<PrinterSettingHandler>(host)));
    EXPECT_TRUE(p->panelView());
    std::string error;
    // Restoring is enough to make the panel write its keys: the first test finds all four in the
    // host without touching a control.
    p->restoreValuesAndReturnError(&error);
    return p;
  }
  // The state is set before the action is sent, so whatever answers the action already finds the
  // new state.
  static void toggle(TolverningPanelController& p, int state) {
    p._ibEnableTolverningCheckBox->setState(state);
    p._ibEnableTolverningCheckBox->sendAction();
  }
  std::shared_ptr<RecordingHost> host;
};

TEST_F(TolverningPanelTest, ANewDialogStoresTheFourKeysWithAccountingOff) {
  auto p = opened();
  // The whole list is compared, so an extra key would fail as well as a missing one. The entries
  // come in key order, which is not the order of the summary below.
  EXPECT_EQ(host->settings(), (std::vector<std::string>{"JAACCTNUM=XXXX", "JADEPTNUM=XXXX",
                                                        "JAUSERID=alice", "QNEnableJobAcc=False"}));
  EXPECT_EQ(p->_ibEnableTolverningCheckBox->state(), widgets::kOffState);
  EXPECT_EQ(p->_ibEnableTolverningCheckBox->title(), "Use job accounting");
  EXPECT_EQ(p->_ibUserNameLabel->stringValue(), "User ID:");
  EXPECT_EQ(p->_ibAccountCodeLabel->stringValue(), "Account code:");
  EXPECT_EQ(p->_ibDepartmentCodeLabel->stringValue(), "Department code:");
  for (widgets::TextField* f : {p->_ibUserNameTextBox.get(), p->_ibAccountCodeTextBox.get(),
                                p->_ibDepartmentCodeTextBox.get()}) {
    EXPECT_FALSE(f->isEnabled());
  }
  EXPECT_TRUE(widgets::isGreyed(p->_ibAccountCodeLabel->textColor()));
  EXPECT_EQ(p->_ibUserNameTextBox->stringValue(), "alice");
  EXPECT_EQ(summaryLines(p->summaryInfo()),
            (std::vector<std::string>{"Use job accounting=False", "User ID=alice",
                                      "Account code=XXXX", "Department code=XXXX"}));
  EXPECT_TRUE(host->asked.empty());
}

TEST_F(TolverningPanelTest, TrueInAnyCaseTicksTheBoxAndIsStoredBackAsTrue) {
  struct Case {
    const char* stored;
    bool on;
    const char* back;
  } cases[] = {{"TRUE", true, "True"},
               {"true", true, "True"},
               {"True", true, "True"},
               {"Yes", false, "False"},
               {"", false, "False"}};
  for (const auto& c : cases) {
    // Opening alone must rewrite the key: "TRUE" ticks the box and becomes "True", while "Yes"
    // counts as off and is overwritten with "False".
    auto p = opened({{"QNEnableJobAcc", c.stored}});
    EXPECT_EQ(p->_ibEnableTolverningCheckBox->state() == widgets::kOnState, c.on) << c.stored;
    EXPECT_EQ(p->_ibAccountCodeTextBox->isEnabled(), c.on) << c.stored;
    EXPECT_EQ(host->setting("QNEnableJobAcc"), c.back) << c.stored;
  }
}

TEST_F(TolverningPanelTest, SwitchingAccountingKeepsTheTypedCodes) {
  auto p = opened({{"JAUSERID", "alice"}});
  toggle(*p, widgets::kOnState);
  EXPECT_EQ(host->setting("QNEnableJobAcc"), "True");
  EXPECT_TRUE(p->_ibDepartmentCodeTextBox->isEnabled());
  EXPECT_EQ(p->_ibDepartmentCodeLabel->textColor(), widgets::Color::SelectedControlText);
  widgets::TextField& account = *p->_ibAccountCodeTextBox.get();
  ASSERT_TRUE(account.beginEditing());
  // Selecting the whole text makes the first digit replace the initial "XXXX"; the field then
  // grows from "1" to "1234". Without the selection the old text would stay beside the digits.
  account.currentEditor()->setSelectedRange(widgets::Range{0, account.length()});
  for (const char* c : {"1", "2", "3", "4"}) account.replaceSelection(c);
  account.endEditing();
  EXPECT_EQ(host->setting("JAACCTNUM"), "1234");
  // Switching off may change just the enabling key. The typed code has to survive in the settings,
  // so that switching on again brings back "1234".
  toggle(*p, widgets::kOffState);
  EXPECT_EQ(host->setting("QNEnableJobAcc"), "False");
  EXPECT_EQ(host->setting("JAACCTNUM"), "1234");
  toggle(*p, widgets::kOnState);
  EXPECT_EQ(host->setting("JAACCTNUM"), "1234");
  EXPECT_EQ(account.stringValue(), "1234");
  // A refresh shows what is stored.
  p->willShow();
  EXPECT_EQ(account.stringValue(), "1234");
  EXPECT_EQ(p->_ibEnableTolverningCheckBox->state(), widgets::kOnState);
}

TEST_F(TolverningPanelTest, EachFieldRefusesTextPastItsLimitWithItsOwnAlert) {
  using Field = widgets::Outlet<widgets::TextField> TolverningPanelController::*;
  struct Case {
    Field field;
    size_t maximum;
    const char* key;
    const char* alert;
  } cases[] = {
      {&TolverningPanelController::_ibUserNameTextBox, 64, "JAUSERID",
       "A user ID has at most 64 characters and no double quote (\")."},
      {&TolverningPanelController::_ibAccountCodeTextBox, 32, "JAACCTNUM",
       "An account code has at most 32 characters and no double quote (\")."},
      {&TolverningPanelController::_ibDepartmentCodeTextBox, 32, "JADEPTNUM",
       "A department code has at most 32 characters and no double quote (\")."},
  };
  for (const auto& c : cases) {
    // Accounting is stored as on because the fields are disabled without it and could not be
    // edited.
    auto p = opened({{"QNEnableJobAcc", "True"}});
    AlertRecorder user;
    widgets::TextField* field = ((*p).*c.field).get();
    ASSERT_TRUE(field->beginEditing());
    // The initial text has to go first, or it would count towards the limit: with "XXXX" left in a
    // field of 32, the 29th "7" would already be refused.
    field->currentEditor()->setSelectedRange(widgets::Range{0, field->length()});
    for (size_t i = 0; i < c.maximum; ++i) EXPECT_TRUE(field->replaceSelection("7")) << c.key;
    EXPECT_TRUE(user.alerts.empty()) << c.key;
    // This is character 65 for the user ID and 33 for the two codes. The refusal must leave the
    // text as it was, and ending the edit must not raise a second alert.
    EXPECT_FALSE(field->replaceSelection("7")) << c.key;
    field->endEditing();
    EXPECT_EQ(user.alerts, std::vector<std::string>{c.alert}) << c.key;
    EXPECT_EQ(host->setting(c.key), std::string(c.maximum, '7')) << c.key;
  }
}

}  // namespace
}  // namespace panesuite
