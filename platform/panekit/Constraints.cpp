// The constraint rules: the one evaluator and panekit's pass.
#include <cstring>
#include <vector>

#include "ControlAccess.h"
#include "PKConstraints.h"
#include "PKJobTicket.h"
#include "PrintSettingsAccess.h"
#include "VDPaneObject.h"
#include "widgets/PopUpButton.h"
#include "widgets/TextField.h"

namespace panekit {
namespace {

using panelib::controlAs;
using panelib::PDEControlData;

// Rule tables end at their kind-1023 record; a runaway one stops here.
constexpr size_t kMaxRules = 10000;

// Evaluates a pane's constraint rules against its current values, then changes or greys the
// controls they name. For each rule the pass finds the target rows by key, reads the value behind
// each condition, and runs the rule's small program over the condition results. On a match it
// either sets the target's value or greys one of its pop-up items, and options may grey the target
// together with its related controls. Conditions read live controls before stored settings, so a
// value set by one rule is seen by the rules after it. Table order therefore matters.
std::string fieldText(const char* field, size_t size) {
  // A field that is filled to its full size has no terminating zero, so the length is bounded by
  // the field.
  return std::string(field, strnlen(field, size));
}

// The kinds of row that hold a value. Other rows may share a key with them and must be neither
// read nor set through it.
bool isValueKind(uint32_t kind) {
  return kind == panelib::kKindCheckBox || kind == panelib::kKindPopUp ||
         kind == panelib::kKindRadioGroup || kind == panelib::kKindEditUnicodeText ||
         kind == panelib::kKindEditText;
}

// The rows of the object's controls that a key names: through the key
// table's rows with the key, else the object's own rows with it.
std::vector<std::pair<PDEControlData*, const _ST_RELATED_ID*>> targetRows(VDPaneObject& object,
                                                                          const std::string& key) {
  std::vector<std::pair<PDEControlData*, const _ST_RELATED_ID*>> found;
  panelib::CTbl* table = object.mmCTLtableRef;
  if (!table || key.empty()) return found;
  int count = 0;
  const _KEYTABLE_UICST_PPD* keys = object.pkKeyTable(&count);
  // The key table ends at a zero id or at its count, whichever comes first.
  for (int k = 0; keys && k < count && keys[k].id != 0; ++k) {
    if (fieldText(keys[k].key, sizeof keys[k].key) != key) continue;
    for (PDEControlData& row : table->rows) {
      if (row.id == keys[k].id && row.kind != panelib::kKindIcon) {
        // One row is taken per key table entry, the first with its id that is not an icon. Several
        // entries with the same key can still give several targets.
        found.emplace_back(&row, keys[k].related);
        break;
      }
    }
  }
  if (found.empty()) {
    for (PDEControlData& row : table->rows) {
      // Rows found this way have no related list, so greying them affects the row alone.
      if (row.key && *row.key == key && isValueKind(row.kind)) found.emplace_back(&row, nullptr);
    }
  }
  return found;
}

// The row must come from this object's table, which is used here without another check.
void greyWithRelated(VDPaneObject& object, PDEControlData* row, const _ST_RELATED_ID* related) {
  panelib::PDEControlDataSetEnabled(row, false);
  if (!related || !related->ids) return;
  // At most 32 related ids are followed, and zero ids are skipped as empty places.
  for (int32_t i = 0; i < related->count && i < 32; ++i) {
    if (related->ids[i] == 0) continue;
    // No break here: all rows that share the id are greyed, icons included.
    for (PDEControlData& r : object.mmCTLtableRef->rows) {
      if (r.id == related->ids[i]) panelib::PDEControlDataSetEnabled(&r, false);
    }
  }
}

void storeIfWritingThrough(VDPaneObject& object, PDEControlData* row) {
  // Without write-through the change stays in the control. A row without a key has no place in the
  // ticket.
  if (object.pkWritesThrough() && row->key) {
    object.pkStoreControl(row, object.pkTicket(), kContainerJobTicket);
  }
}

void changeValue(VDPaneObject& object, const _CSTRuleTable& rule, PDEControlData* row) {
  // A target with another action keeps its value and is not stored.
  if (rule.secondTarget.action != kCSTActionSet) return;
  if (row->kind == panelib::kKindEditUnicodeText || row->kind == panelib::kKindEditText) {
    if (auto* f = controlAs<platform::widgets::TextField>(row->control)) {
      f->setStringValue(fieldText(rule.secondTarget.value, sizeof rule.secondTarget.value));
    }
  } else {
    panelib::PDEControlDataSetIntValue(row, rule.secondTarget.intValue, false);
  }
  // Stored after the control has changed, since the ticket value is taken from the row.
  storeIfWritingThrough(object, row);
}

int enabledItemCount(const PDEControlData* row) {
  int count = panelib::PDEControlDataItemGetCount(row), enabled = 0;
  // Items are numbered from 1 here, while pop-up indexes and rule indexes start at 0.
  for (int item = 1; item <= count; ++item)
    enabled += panelib::PDEControlDataItemIsEnabled(row, item);
  return enabled;
}

// Greys one item of a pop-up. The rule gives its index from 0, or a negative number to have it
// looked up by choice key: with choices A, B, C and the value B the index becomes 1, which is item
// 2.
void greyItem(VDPaneObject& object, const _CSTRuleTable& rule, PDEControlData* row,
              const _ST_RELATED_ID* related) {
  auto* popUp = controlAs<platform::widgets::PopUpButton>(row->control);
  if (!popUp || row->kind != panelib::kKindPopUp) return;
  int index = rule.secondTarget.intValue;
  if (index < 0) {
    // Owns an option made just for this lookup. It is declared outside the if because option still
    // points into it during the search below.
    std::unique_ptr<panelib::_PPDUIOption> made;
    const panelib::_PPDUIOption* option = row->ppdInfo.get();
    ppd_file_t* ppd = nullptr;
    if (!option && row->key && GetPPDReference(object.SpVDSession(), &ppd) == 0) {
      made = panelib::CreatePPDUIOptionWithCFKey(ppd, row->key);
      option = made.get();
    }
    std::string value = fieldText(rule.secondTarget.value, sizeof rule.secondTarget.value);
    for (int i = 0; option && i < option->numChoices; ++i) {
      if (option->choices[static_cast<size_t>(i)].key == value) {
        index = i;
        break;
      }
    }
  }
  int count = panelib::PDEControlDataItemGetCount(row);
  // An unknown choice key leaves the index negative and ends here, as does an index beyond the
  // pop-up's items.
  if (index < 0 || index >= count) return;
  panelib::PDEControlDataItemSetEnabled(row, index + 1, false);
  long selected = popUp->indexOfSelectedItem();
  // The selection must not rest on a greyed item, so it moves to the first one still enabled.
  if (selected >= 0 && !panelib::PDEControlDataItemIsEnabled(row, static_cast<int>(selected) + 1)) {
    int first = 0;
    for (int item = 1; item <= count && !first; ++item) {
      if (panelib::PDEControlDataItemIsEnabled(row, item)) first = item;
    }
    // With no enabled item left, the first is selected and the whole control is greyed.
    popUp->selectItemAtIndex(first ? first - 1 : 0);
    if (!first) panelib::PDEControlDataSetEnabled(row, false);
    storeIfWritingThrough(object, row);
  }
  // A single enabled item leaves nothing to choose. If one of three items is already grey and this
  // rule greys another, the pop-up and its related controls are greyed too.
  if (enabledItemCount(row) == 1) greyWithRelated(object, row, related);
}

}  // namespace

// Counts up to the end mark or the maximum, so a full array needs no end mark. A null array has no
// conditions.
size_t PDECoreCSTConditionCount(const _CSTCondition* conditions) {
  size_t n = 0;
  while (conditions && n < kCSTMaxConditions && conditions[n].comparison != kCSTEnd) ++n;
  return n;
}

bool PDECoreCSTConditionHolds(const _CSTCondition& condition, const CSTValue& value) {
  // A text value takes precedence over the number and knows only equal and not equal; ordering
  // comparisons on text do not hold.
  if (value.text) {
    std::string expected = fieldText(condition.value, sizeof condition.value);
    if (condition.comparison == kCSTEqual) return *value.text == expected;
    if (condition.comparison == kCSTNotEqual) return *value.text != expected;
    return false;
  }
  int32_t n = value.number, c = condition.intValue;
  switch (condition.comparison) {
    case kCSTEqual:
      return n == c;
    case kCSTNotEqual:
      return n != c;
    case kCSTLess:
      return n < c;
    case kCSTGreater:
      return n > c;
    case kCSTNotGreater:
    case kCSTNotGreater2:
      return n <= c;
    case kCSTNotLess:
    case kCSTNotLess2:
      return n >= c;
    default:
      return false;
  }
}

// Runs a postfix program with two registers and a stack for groups. For the codes 0, open, 1, 2,
// or, close, and: result 0 is pushed, the group computes 1 or 2 in the accumulator, closing brings
// result 0 back as the second operand, and the final step gives 0 and (1 or 2).
bool PDECoreCSTRunProgram(const int32_t* program, size_t length, const bool* results,
                          size_t count) {
  // A program that ends at once yields the first condition. A rule without conditions then does
  // not match.
  bool accumulator = count > 0 && results[0];
  bool second = false;
  bool expectFirst = true;
  std::vector<bool> groups;
  for (size_t i = 0; program && i < length && i < kCSTMaxCodes; ++i) {
    int32_t code = program[i];
    if (code == kCSTEnd) break;
    if (code >= 0 && code <= 99) {
      // Naming a condition the rule does not have makes the whole rule fail, whatever was computed
      // so far.
      if (static_cast<size_t>(code) >= count) return false;
      bool r = results[code];
      // The first operand of the program or of a group loads the accumulator; later ones wait in
      // second until an operator uses them.
      if (expectFirst) {
        accumulator = r;
        expectFirst = false;
      } else {
        second = r;
      }
    } else if (code >= 100 && code <= 999) {
      return false;
    } else if (code == kCSTAnd) {
      accumulator = accumulator && second;
    } else if (code == kCSTOr) {
      accumulator = accumulator || second;
    } else if (code == kCSTOpenGroup) {
      if (groups.size() >= kCSTMaxGroups) return false;
      groups.push_back(accumulator);
      expectFirst = true;
    } else if (code == kCSTCloseGroup) {
      if (!groups.empty()) {
        // The group's own result stays in the accumulator, and the value from before the group
        // becomes the other operand. A close without an open is ignored.
        second = groups.back();
        groups.pop_back();
      }
    }
  }
  return accumulator;
}

bool PDECoreCSTMatchRule(const _CSTRuleTable& rule, const CSTValueSource& source,
                         size_t programLength) {
  size_t count = PDECoreCSTConditionCount(rule.conditions);
  bool results[kCSTMaxConditions] = {};
  for (size_t i = 0; i < count; ++i) {
    const _CSTCondition& c = rule.conditions[i];
    // Every condition is evaluated before the program runs, including those the program does not
    // name.
    results[i] = PDECoreCSTConditionHolds(c, source(fieldText(c.key, sizeof c.key)));
  }
  // A rule without a program counts as matching when its first condition holds. The end mark also
  // stops the run inside this one-element array, whatever length was passed.
  static const int32_t kTestConditionZero[] = {kCSTEnd};
  const int32_t* program = rule.program ? rule.program : kTestConditionZero;
  return PDECoreCSTRunProgram(program, programLength, results, count);
}

// Looks for the key's value in the pane's controls first, then as a string or boolean in the print
// settings, then as a number. An edit not yet stored therefore overrides the stored value.
CSTValue PDECoreCSTObjectValue(VDPaneObject& object, const std::string& key) {
  CSTValue value;
  if (panelib::CTbl* table = object.mmCTLtableRef) {
    for (PDEControlData& row : table->rows) {
      if (!row.key || *row.key != key || !isValueKind(row.kind)) continue;
      if (row.kind == panelib::kKindEditUnicodeText || row.kind == panelib::kKindEditText) {
        const auto* f = controlAs<platform::widgets::TextField>(row.control);
        value.text = f ? f->stringValue() : std::string();
      } else if (row.ppdInfo) {
        // Rows backed by a PPD option compare by choice text, other non-text rows by number.
        value.text = panelib::PDEControlDataGetPPDValueString(&row);
      } else {
        value.number = panelib::PDEControlDataGetIntValue(&row, true);
      }
      return value;
    }
  }
  VDSession session = object.SpVDSession();
  platform::printing::PrintSettings* settings = nullptr;
  if (panelib::VDGetPrintSettings(session, &settings) == 0 && settings) {
    ValueRef stored = settings->getValue(key);
    if (stored && stored->isString()) {
      value.text = stored->text();
      return value;
    }
    if (stored && stored->isBoolean()) {
      value.number = stored->boolValue() ? 1 : 0;
      return value;
    }
  }
  int32_t number = 0;
  // The page format is asked only if the print settings have no number for the key.
  if (panelib::PDECustomGetJobTicketSInt32DictPMPrintSettingsRef(session, key.c_str(), &number) ==
          0 ||
      panelib::PDECustomGetJobTicketSInt32DictPMPageFormatRef(session, key.c_str(), &number) == 0) {
    value.number = number;
  }
  return value;
}

// Runs the rules once in table order. It greys but does not enable anything, so items and controls
// greyed by an earlier run stay grey unless they are enabled elsewhere.
void PDECoreUpdateUIConstraintsArgument(VDPaneObject& object) {
  const _CSTRuleTable* rules = object.CMCstTableSOLID();
  if (!rules || !object.mmCTLtableRef) return;
  CSTValueSource source = [&object](const std::string& key) {
    return PDECoreCSTObjectValue(object, key);
  };
  for (size_t r = 0; r < kMaxRules && rules[r].kind != kCSTKindEnd; ++r) {
    const _CSTRuleTable& rule = rules[r];
    if (rule.kind != kCSTKindValueChange && rule.kind != kCSTKindGreyItems) continue;
    auto targets = targetRows(object, fieldText(rule.firstTarget.key, sizeof rule.firstTarget.key));
    // Rules whose target is not in this pane are skipped before their conditions are read.
    if (targets.empty() || !PDECoreCSTMatchRule(rule, source)) continue;
    for (auto& target : targets) {
      // The value is set before the options are handled, so a target can be forced to a value and
      // then greyed. A grey-items rule does nothing unless it carries the grey option.
      if (rule.kind == kCSTKindValueChange) changeValue(object, rule, target.first);
      for (uint8_t o = 0; rule.options && o < rule.optionCount; ++o) {
        if (rule.options[o].code != kCSTOptionGrey) continue;
        if (rule.kind == kCSTKindValueChange) {
          greyWithRelated(object, target.first, target.second);
        } else {
          greyItem(object, rule, target.first, target.second);
        }
      }
    }
  }
}

}  // namespace panekit
