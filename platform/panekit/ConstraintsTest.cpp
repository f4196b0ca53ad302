// The constraint evaluator (conditions, the postfix program with its group
// stack and its ends) and panekit's pass with its actions, on a pane and a
// dialog of the test's own over the recording fixture's PPD.
#include <gtest/gtest.h>

#include <vector>

#include "PKConstraints.h"
#include "PanekitTestSupport.h"
#include "widgets/Button.h"
#include "widgets/PopUpButton.h"
#include "widgets/TextField.h"

namespace {

using namespace panekit;
using platform::widgets::Button;
using platform::widgets::ButtonType;
using platform::widgets::Color;
using platform::widgets::PopUpButton;
using platform::widgets::TextField;

// Runs a postfix program over made-up condition results and returns its verdict. The element at
// index i of results stands for condition i, so {a, b, c} answers the codes 0, 1 and 2.
bool run(std::vector<int32_t> program, std::vector<bool> results) {
  // std::vector<bool> packs its bits and has no bool array to hand over, so the results are
  // copied. The extra element keeps the array non-empty when there are no results; the count
  // passed on is still results.size().
  std::unique_ptr<bool[]> r(new bool[results.size() + 1]());
  for (size_t i = 0; i < results.size(); ++i) r[i] = results[i];
  return PDECoreCSTRunProgram(program.data(), program.size(), r.get(), results.size());
}

TEST(CSTProgram, PostfixCasesOverTheirResults) {
  // Operands come before their operator: 0 and 1 are joined first, then 2 is joined to that
  // outcome.
  const std::vector<int32_t> orOfThree = {0, 1, kCSTOr, 2, kCSTOr, kCSTEnd};
  // The group keeps condition 0 aside while 1 and 2 are joined by And; after the close, Or joins
  // the two outcomes.
  const std::vector<int32_t> zeroOrOneAndTwo = {0,       kCSTOpenGroup,  1,      2,
                                                kCSTAnd, kCSTCloseGroup, kCSTOr, kCSTEnd};
  // Here the group holds a single condition, so it must hand its value on unchanged to the And
  // behind it.
  const std::vector<int32_t> zeroOrOneThenAndTwo = {
      0, 1, kCSTOr, kCSTOpenGroup, 2, kCSTCloseGroup, kCSTAnd, kCSTEnd};
  // The three low bits of the counter give all eight combinations. With bits = 1 only condition 0
  // is true, which tells the two groupings apart: a || (b && c) is true, (a || b) && c is false.
  for (int bits = 0; bits < 8; ++bits) {
    bool a = bits & 1, b = bits & 2, c = bits & 4;
    EXPECT_EQ(run(orOfThree, {a, b, c}), a || b || c) << bits;
    EXPECT_EQ(run(zeroOrOneAndTwo, {a, b, c}), a || (b && c)) << bits;
    EXPECT_EQ(run(zeroOrOneThenAndTwo, {a, b, c}), (a || b) && c) << bits;
  }
  // These are the rows bits = 6 and bits = 2 of the loop with their answers written out: only
  // condition 2 differs, and it alone decides the group.
  EXPECT_TRUE(run(zeroOrOneAndTwo, {false, true, true}));
  EXPECT_FALSE(run(zeroOrOneAndTwo, {false, true, false}));
}

// Covers programs that end early, late or not at all, and codes that are neither a condition nor
// an operator. A code from 100 to 999 forces false, while unknown codes outside that range change
// nothing.
TEST(CSTProgram, EndsAndCodesThatMakeARuleFalse) {
  // 1021 alone tests condition 0.
  EXPECT_TRUE(run({kCSTEnd}, {true}));
  EXPECT_FALSE(run({kCSTEnd}, {false}));
  // With no conditions there is no condition 0 to test, so the bare end gives false and not a
  // default of true.
  EXPECT_FALSE(run({kCSTEnd}, {}));
  // A code from 100 to 999 whatever the conditions.
  EXPECT_FALSE(run({0, 150, kCSTEnd}, {true}));
  // The upper end of the range, as the only code and without an end code, still makes the rule
  // false.
  EXPECT_FALSE(run({999}, {true}));
  // A condition past the rule's conditions.
  EXPECT_FALSE(run({0, 2, kCSTOr, kCSTEnd}, {true, true}));
  // A close without an open and unknown codes are ignored.
  EXPECT_TRUE(run({0, kCSTCloseGroup, 1000, 5000, -7, kCSTEnd}, {true}));
  // A model list's program may lack the end code: it ends at its end.
  EXPECT_TRUE(run({0, 1, kCSTOr}, {false, true}));
  // After 1021 nothing counts.
  EXPECT_TRUE(run({0, kCSTEnd, 1, kCSTAnd}, {true, false}));
}

// Opens groups without closing them. A hundred fit and the bare end then still answers by
// condition 0; one more makes the rule false although that condition is true.
TEST(CSTProgram, TheGroupStackHoldsAHundred) {
  std::vector<int32_t> hundred, hundredAndOne;
  for (int i = 0; i < 100; ++i) hundred.push_back(kCSTOpenGroup);
  // The copy is taken before the end code is added. Taken later, the extra open would stand behind
  // the end and never count.
  hundredAndOne = hundred;
  hundredAndOne.push_back(kCSTOpenGroup);
  hundred.push_back(kCSTEnd);
  hundredAndOne.push_back(kCSTEnd);
  EXPECT_TRUE(run(hundred, {true}));
  EXPECT_FALSE(run(hundredAndOne, {true}));
}

// Puts 200 ignored codes in front of one that matters. Condition 1 is false, so the result can
// only stay true if the code at index 200, the 201st, is not run.
TEST(CSTProgram, TheTwoHundredthCodeEndsIt) {
  std::vector<int32_t> program(199, 1000);  // ignored codes
  program.push_back(kCSTEnd - 1);           // the 200th, ignored as well
  program.push_back(1);                     // would replace the accumulator
  EXPECT_TRUE(run(program, {true, false}));
}

TEST(CSTCondition, TextsAndNumbers) {
  // One condition carries both a text and a number, and the kind of the value it meets picks which
  // is compared: "True" against a text, 1 against a number.
  _CSTCondition c = {"Key", "True", 1, kCSTEqual};
  // The two helpers build a value of one kind each: a text with the number 0, or a number with no
  // text at all.
  auto text = [](const char* t) { return CSTValue{std::string(t), 0}; };
  auto number = [](int32_t n) { return CSTValue{std::nullopt, n}; };
  EXPECT_TRUE(PDECoreCSTConditionHolds(c, text("True")));
  // Texts are compared with their case, so "true" does not equal "True".
  EXPECT_FALSE(PDECoreCSTConditionHolds(c, text("true")));
  EXPECT_TRUE(PDECoreCSTConditionHolds(c, number(1)));
  EXPECT_FALSE(PDECoreCSTConditionHolds(c, number(0)));
  c.comparison = kCSTNotEqual;
  // Not-equal holds for any other text, including one that is no truth value.
  EXPECT_TRUE(PDECoreCSTConditionHolds(c, text("NameServer")));
  EXPECT_FALSE(PDECoreCSTConditionHolds(c, text("True")));
  // A missing value is the number 0.
  EXPECT_TRUE(PDECoreCSTConditionHolds(c, CSTValue{}));
  // Each row gives the expected answers for a value below, at and above the condition's number 5.
  // Not-greater, for instance, holds for 4 and 5 but not for 6. Two codes each exist for
  // not-greater and not-less with equal answers, and the unknown code 1099 never holds.
  const struct {
    int32_t comparison;
    bool less, equal, greater;
  } ordered[] = {{kCSTLess, true, false, false},      {kCSTGreater, false, false, true},
                 {kCSTNotGreater, true, true, false}, {kCSTNotGreater2, true, true, false},
                 {kCSTNotLess, false, true, true},    {kCSTNotLess2, false, true, true},
                 {1099, false, false, false}};
  for (const auto& o : ordered) {
    _CSTCondition n = {"Key", "", 5, o.comparison};
    EXPECT_EQ(PDECoreCSTConditionHolds(n, number(4)), o.less) << o.comparison;
    EXPECT_EQ(PDECoreCSTConditionHolds(n, number(5)), o.equal) << o.comparison;
    EXPECT_EQ(PDECoreCSTConditionHolds(n, number(6)), o.greater) << o.comparison;
    // Ordered comparisons want a number.
    EXPECT_FALSE(PDECoreCSTConditionHolds(n, text("4")));
  }
}

TEST(CSTCondition, ConditionsCountUpToTheirEndRecord) {
  // The record behind the end record is there to be passed over: counting it would give 2, and
  // evaluating it would ask the source for "B".
  const _CSTCondition one[] = {
      {"A", "x", -1, kCSTEqual}, {"", "", -1, kCSTEnd}, {"B", "y", -1, kCSTEqual}};
  EXPECT_EQ(PDECoreCSTConditionCount(one), 1u);
  EXPECT_EQ(PDECoreCSTConditionCount(nullptr), 0u);
  // The record's count (2 here, as in a 1P table) changes nothing.
  const int32_t program[] = {kCSTEnd};
  // The third field claims two conditions while the list ends after one. The rule must go by the
  // end record.
  _CSTRuleTable rule = {kCSTKindValueChange, 0, 2, one, 4, program, {}, {}, 0, nullptr};
  int asked = 0;
  // Counts its calls, so the test sees how many conditions were really evaluated. Only "A" gets a
  // matching text; any other key gets "?".
  CSTValueSource source = [&](const std::string& key) {
    ++asked;
    return CSTValue{key == "A" ? std::string("x") : std::string("?"), 0};
  };
  EXPECT_TRUE(PDECoreCSTMatchRule(rule, source));
  EXPECT_EQ(asked, 1);
}

// A pane or dialog of the test's own whose rules and key table the test
// sets, over the recording fixture's PPD (RecMode and RecCheck bound).
class RulePane : public VDPaneView {
 public:
  // The kind decides how changes are kept: the tests pass the sub-window kind for a dialog, and
  // the default makes a main pane that stores its changes at once.
  explicit RulePane(VDSession session, int32_t kind = kPaneKindMain) {
    pkAttach(session, PaneRow{"Main", "1M", "oRule", kind});
    check->setButtonType(ButtonType::Switch);
    saveBox->setButtonType(ButtonType::Switch);
    // The ids in the first column are what the key table and SpCTLSetKeyValue refer to, and the
    // row with id 0 ends the table. The label has no key of its own, so the rules reach it only as
    // a related control of RecMode.
    const _CTLTable table[] = {
        {1, mode.get(), panelib::kKindPopUp, "RecMode"},
        {2, check.get(), panelib::kKindCheckBox, "RecCheck"},
        {3, saveBox.get(), panelib::kKindCheckBox, "SaveConfig"},
        {4, note.get(), panelib::kKindEditUnicodeText, "Note"},
        {5, label.get(), panelib::kKindStaticText, nullptr},
        {6, dontShow.get(), panelib::kKindCheckBox, "DontShow"},
        {0, nullptr, 0, nullptr},
    };
    SpInitControls(table);
  }
  // Maps each key to its control's id. RecMode also names one related control, id 5, which is the
  // label that greys along with it. The tables are static because the caller keeps using the
  // returned pointers after the call.
  const _KEYTABLE_UICST_PPD* CMPPDKeyTable(int* count) override {
    static const int32_t labelIds[] = {5};
    static const _ST_RELATED_ID related = {1, labelIds};
    static const _KEYTABLE_UICST_PPD keys[] = {{"RecMode", 1, &related},   {"RecCheck", 2, nullptr},
                                               {"SaveConfig", 3, nullptr}, {"Note", 4, nullptr},
                                               {"DontShow", 6, nullptr},   {"", 0, nullptr}};
    *count = 6;
    return keys;
  }
  // Hands out whatever table the test has set last, so a test can change the rules between two
  // passes. Only the pointer is kept; the tables must outlive the pane's use of them, which is why
  // the tests declare them static.
  const _CSTRuleTable* CMCstTableSOLID() override { return rules; }

  // These initialisers run before the constructor's body, so the controls exist when the table
  // there takes their raw pointers. The pane owns them.
  std::shared_ptr<PopUpButton> mode = std::make_shared<PopUpButton>();
  std::shared_ptr<Button> check = std::make_shared<Button>();
  std::shared_ptr<Button> saveBox = std::make_shared<Button>();
  std::shared_ptr<TextField> note = std::make_shared<TextField>();
  std::shared_ptr<TextField> label = std::make_shared<TextField>();
  std::shared_ptr<Button> dontShow = std::make_shared<Button>();
  const _CSTRuleTable* rules = nullptr;
};

// A bare end code: the rule holds exactly when its condition 0 does.
const int32_t kFirst[] = {kCSTEnd};
const _CSTOption kGrey[] = {{kCSTOptionGrey, 0}};
// Closes every rule table below.
const _CSTRuleTable kEnd = {kCSTKindEnd, 0, 0, nullptr, 0, nullptr, {}, {}, 0, nullptr};

// Each test gets a fresh session, so settings stored by one are not seen by the next. The folders
// are declared first, so they are set up before the session and removed after it.
struct RuleFixture : ::testing::Test {
  panekittest::Folders folders;
  panekittest::Session session{std::string(PANEKIT_TESTDATA) + "/recording.ppd", "rec",
                               "Recording"};
};

TEST_F(RuleFixture, AnUnboundCheckBoxIsComparedByItsState) {
  static const _CSTCondition saveOff[] = {{"SaveConfig", "UnChecked", 0, kCSTEqual},
                                          {"", "", -1, kCSTEnd}};
  // Both action fields carry the same action, so the outcome does not depend on which of them the
  // pass takes. The last two fields are the number of options and the options.
  static const _CSTRuleTable rules[] = {{kCSTKindValueChange,
                                         0,
                                         1,
                                         saveOff,
                                         0,
                                         kFirst,
                                         {"DontShow", "UnChecked", 0, kCSTActionSet},
                                         {"DontShow", "UnChecked", 0, kCSTActionSet},
                                         1,
                                         kGrey},
                                        kEnd};
  RulePane pane(session.get(), kPaneKindSubWindow);
  pane.rules = rules;
  // Starts from 1, so that the rule's change to UnChecked shows.
  pane.dontShow->setState(1);
  pane.pkUpdate();
  EXPECT_EQ(pane.dontShow->state(), 0);
  EXPECT_FALSE(pane.dontShow->isEnabled());
  // A dialog keeps the change until it closes.
  EXPECT_EQ(session.setting("DontShow"), "<none>");
  // The condition now fails. The second pass must lift the grey but leave the state alone: a rule
  // that does not hold has no opposite action.
  pane.saveBox->setState(1);
  pane.dontShow->setState(1);
  pane.pkUpdate();
  EXPECT_EQ(pane.dontShow->state(), 1);
  EXPECT_TRUE(pane.dontShow->isEnabled());
}

TEST_F(RuleFixture, APaneStoresWhatThePassChanged) {
  static const _CSTCondition fast[] = {{"RecMode", "Fast", -1, kCSTEqual}, {"", "", -1, kCSTEnd}};
  static const _CSTRuleTable rules[] = {{kCSTKindValueChange,
                                         0,
                                         1,
                                         fast,
                                         0,
                                         kFirst,
                                         {"RecCheck", "True", 1, kCSTActionSet},
                                         {"RecCheck", "True", 1, kCSTActionSet},
                                         0,
                                         nullptr},
                                        kEnd};
  RulePane pane(session.get());
  pane.rules = rules;
  // A first pass with RecMode not yet at Fast shows that the rule does nothing by itself.
  pane.pkUpdate();
  EXPECT_EQ(pane.check->state(), 0);
  // Control 1 is RecMode in the pane's control table.
  pane.SpCTLSetKeyValue(1, "Fast");
  pane.pkUpdate();
  EXPECT_EQ(pane.check->state(), 1);
  EXPECT_EQ(session.setting("RecCheck"), "True");
  // The rule has no options, so setting the value must not grey the control.
  EXPECT_TRUE(pane.check->isEnabled());
}

TEST_F(RuleFixture, ASetActionOnAnEditTextPutsItsValueText) {
  static const _CSTCondition checked[] = {{"RecCheck", "True", -1, kCSTEqual},
                                          {"", "", -1, kCSTEnd}};
  // Two rules share one condition and both must act in the same pass: the first sets a value and
  // greys, the second only greys.
  static const _CSTRuleTable rules[] = {{kCSTKindValueChange,
                                         0,
                                         1,
                                         checked,
                                         0,
                                         kFirst,
                                         {"Note", "", 0, kCSTActionSet},
                                         {"Note", "", 0, kCSTActionSet},
                                         1,
                                         kGrey},
                                        {kCSTKindValueChange,
                                         0,
                                         1,
                                         checked,
                                         0,
                                         kFirst,
                                         {"RecMode", "", 3, kCSTActionNone},
                                         {"RecMode", "", 3, kCSTActionNone},
                                         1,
                                         kGrey},
                                        kEnd};
  RulePane pane(session.get(), kPaneKindSubWindow);
  pane.rules = rules;
  // Some text has to be there first, or the empty value text would change nothing visible.
  pane.note->setStringValue("typed");
  pane.check->setState(1);
  pane.pkUpdate();
  EXPECT_EQ(pane.note->stringValue(), "");
  EXPECT_FALSE(pane.note->isEnabled());
  // 1021 leaves the value; the grey option reaches the related label.
  EXPECT_EQ(pane.mode->indexOfSelectedItem(), 0);
  EXPECT_FALSE(pane.mode->isEnabled());
  EXPECT_EQ(pane.label->textColor(), Color::Grey);
}

TEST_F(RuleFixture, GreyingTheSelectedItemMovesTheSelection) {
  // RecCheck stays at False throughout, as no rule here acts on it, so these rules hold in every
  // pass.
  static const _CSTCondition always[] = {{"RecCheck", "False", -1, kCSTEqual},
                                         {"", "", -1, kCSTEnd}};
  // The item is named by its key, with -1 as the number. The byIndex table further down does the
  // reverse: an empty text and the item's index.
  static const _CSTRuleTable byKey[] = {{kCSTKindGreyItems,
                                         0,
                                         1,
                                         always,
                                         0,
                                         kFirst,
                                         {"RecMode", "Slow", -1, kCSTActionNone},
                                         {"RecMode", "Slow", -1, kCSTActionNone},
                                         1,
                                         kGrey},
                                        kEnd};
  RulePane pane(session.get());
  pane.rules = byKey;
  ASSERT_EQ(pane.mode->numberOfItems(), 3u);
  pane.pkUpdate();
  EXPECT_FALSE(pane.mode->itemAtIndex(0)->enabled);
  // Slow at index 0 was selected and is now grey, so the selection moves on to Fast at index 1,
  // and the main pane stores that choice.
  EXPECT_EQ(pane.mode->indexOfSelectedItem(), 1);
  EXPECT_EQ(session.setting("RecMode"), "Fast");
  // Two items are still free to choose, so the pop-up itself stays enabled.
  EXPECT_TRUE(pane.mode->isEnabled());

  // By index, two of three: the one item left disables the pop-up and its
  // label.
  static const _CSTRuleTable byIndex[] = {{kCSTKindGreyItems,
                                           0,
                                           1,
                                           always,
                                           0,
                                           kFirst,
                                           {"RecMode", "", 1, kCSTActionNone},
                                           {"RecMode", "", 1, kCSTActionNone},
                                           1,
                                           kGrey},
                                          {kCSTKindGreyItems,
                                           0,
                                           1,
                                           always,
                                           0,
                                           kFirst,
                                           {"RecMode", "", 2, kCSTActionNone},
                                           {"RecMode", "", 2, kCSTActionNone},
                                           1,
                                           kGrey},
                                          kEnd};
  // The same pane gets new rules. Item 0, grey since the last pass, must become selectable again,
  // because it is where the selection has to go once items 1 and 2 are grey.
  pane.rules = byIndex;
  pane.SpCTLSetKeyValue(1, "Best");
  pane.pkUpdate();
  EXPECT_EQ(pane.mode->indexOfSelectedItem(), 0);
  EXPECT_FALSE(pane.mode->isEnabled());
  EXPECT_EQ(pane.label->textColor(), Color::Grey);

  // None left: item 1, disabled.
  static const _CSTRuleTable all[] = {byIndex[0], byIndex[1], byKey[0], kEnd};
  pane.rules = all;
  pane.SpCTLSetKeyValue(1, "Best");
  pane.pkUpdate();
  // The item counted as 1 above is the one at index 0.
  EXPECT_EQ(pane.mode->indexOfSelectedItem(), 0);
  EXPECT_FALSE(pane.mode->isEnabled());
}

TEST_F(RuleFixture, ConditionsReadThePrintSettingsForKeysWithoutAControl) {
  // This key is missing from the pane's key table, so its value comes from the session's print
  // settings. An absent setting counts as the number 0, which differs from 1, so the not-equal
  // condition holds.
  static const _CSTCondition enabled[] = {{"NameServerEnable", "True", 1, kCSTNotEqual},
                                          {"", "", -1, kCSTEnd}};
  static const _CSTRuleTable rules[] = {{kCSTKindValueChange,
                                         0,
                                         1,
                                         enabled,
                                         0,
                                         kFirst,
                                         {"RecCheck", "True", 1, kCSTActionSet},
                                         {"RecCheck", "True", 1, kCSTActionSet},
                                         1,
                                         kGrey},
                                        kEnd};
  RulePane pane(session.get());
  pane.rules = rules;
  const struct {
    const char* setting;  // null: absent
    bool holds;
  } cases[] = {{nullptr, true}, {"False", true}, {"NameServer", true}, {"True", false}};
  for (const auto& c : cases) {
    // A rule that fails leaves the state as it is. Without this reset the 1 set in the third case
    // would still be there in the fourth, which expects 0.
    pane.check->setState(0);
    if (c.setting) {
      session.settings()->setValue("NameServerEnable", Value::makeString(c.setting));
    } else {
      session.settings()->removeValue("NameServerEnable");
    }
    pane.pkUpdate();
    EXPECT_EQ(pane.check->state(), c.holds ? 1 : 0) << (c.setting ? c.setting : "absent");
    // The last case also shows the grey of the earlier passes being lifted.
    EXPECT_EQ(pane.check->isEnabled(), !c.holds);
  }
}

}  // namespace
