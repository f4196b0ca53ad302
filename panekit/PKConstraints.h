// The constraint rules of the colour plug-ins: one evaluator of a rule's
// conditions and postfix program (used by panekit's pass over a pane's or
// dialog's CMCstTableSOLID and by the plug-ins' own engines, each with its
// source of current values), and panekit's pass with its actions.
//
// A rule's conditions count up to the one whose comparison is kCSTEnd (at
// most 100). A condition compares the key's current value: with a text,
// 1005 holds when it equals the condition's value text (case counts) and
// 1006 when it differs; without one the value is a number (0 when there is
// none at all), compared with the condition's integer value by 1005, 1006
// and the ordered comparisons 1011 (less), 1012 (greater), 1013/1014 (not
// greater) and 1015/1016 (not less); any other code never holds.
//
// The program runs with an accumulator (first condition 0's result), a
// second operand and a stack of at most 100 groups: a code 0 to 99 is that
// condition's result, into the accumulator when a first operand is
// expected, else into the second operand; 1003 and, 1004 or; 1017 pushes
// the accumulator and expects a first operand again; 1018 pops into the
// second operand (ignored without an open group); 1021, the 200th code or
// the program's end ends it. A code from 100 to 999, a condition number
// past the rule's conditions or a 101st open group makes the rule false;
// any other code is ignored. The rule holds when the accumulator does.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "PKTableShapes.h"

namespace panekit {

class VDPaneObject;

constexpr size_t kCSTMaxConditions = 100;
constexpr size_t kCSTMaxCodes = 200;
constexpr size_t kCSTMaxGroups = 100;
// A program length for the static tables: up to their 1021.
constexpr size_t kCSTProgramUntilEnd = static_cast<size_t>(-1);

// A key's current value as a condition sees it: a text, or else a number.
struct CSTValue {
  std::optional<std::string> text;
  int32_t number = 0;
};
using CSTValueSource = std::function<CSTValue(const std::string& key)>;

// The number of conditions before the end record (at most 100).
size_t PDECoreCSTConditionCount(const _CSTCondition* conditions);
// Whether one condition holds for the value.
bool PDECoreCSTConditionHolds(const _CSTCondition& condition, const CSTValue& value);
// Runs a program over the condition results (count of them).
bool PDECoreCSTRunProgram(const int32_t* program, size_t length, const bool* results, size_t count);
// Whether the rule holds with the values of the source.
bool PDECoreCSTMatchRule(const _CSTRuleTable& rule, const CSTValueSource& source,
                         size_t programLength = kCSTProgramUntilEnd);

// The current value of a key as panekit's pass reads it for an object: its
// own control with the key (a PPD-bound control's choice key, an unbound
// check box's state as a number, an edit field's text), else the print
// settings (a text; a number; 0).
CSTValue PDECoreCSTObjectValue(VDPaneObject& object, const std::string& key);

// panekit's pass over the object's rules: kind 1026 (when the rule holds:
// action 1008 sets a check box or pop-up to the target's integer value, an
// edit field to its value text; 1021 leaves the value; option 1032 greys
// the target and its related ids) and kind 1027 (option 1032 greys a
// pop-up's item: the target's integer value as the item's index, or, when
// negative, the item of the target's value text as choice key; a greyed
// selection moves to the first enabled item, and with none left to item 1
// with the pop-up disabled; a pop-up with one enabled item left is
// disabled with its related ids). A pane stores what the pass changed in
// the print settings; a dialog keeps it until it closes.
void PDECoreUpdateUIConstraintsArgument(VDPaneObject& object);

}  // namespace panekit
