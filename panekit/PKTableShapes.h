// The five static tables through which a colour pane describes itself to
// panekit: the plug-in's pane table, each pane's or dialog's control table,
// its PPD key table, its summary table and its constraint definitions
// (rule records with their conditions). panekit reads the rows as laid out
// here (LP64), so their sizes and offsets are fixed and checked.
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {
namespace widgets {
class Object;
class View;
}  // namespace widgets
}  // namespace platform

namespace panekit {

// Kinds of pane-table rows.
constexpr int32_t kPaneKindMain = 1;
constexpr int32_t kPaneKindSubWindow = 2;
constexpr int32_t kPaneKindDetailView = 3;

// One row of a plug-in's pane table; no end row, the table's size in bytes
// gives the count.
struct _PaneKindTable {
  const char* group;                  // "Main", "SecurePrint", ...; none for the detail view
  const char* variant;                // "1M", "2M", "1P", ...; none where a group has one class
  platform::widgets::Object* outlet;  // the instance the plug-in's interface file made
  int32_t kind;                       // kPaneKind...
};
static_assert(sizeof(_PaneKindTable) == 32, "pane-table rows are 32 bytes");
static_assert(offsetof(_PaneKindTable, variant) == 8, "pane-table layout");
static_assert(offsetof(_PaneKindTable, outlet) == 16, "pane-table layout");
static_assert(offsetof(_PaneKindTable, kind) == 24, "pane-table layout");

// One row of a control table, ended by a row of zeros.
struct _CTLTable {
  int16_t id;  // unique per pane or dialog, except an icon beside its control
  platform::widgets::View* control;
  uint32_t kind;    // four-character code ('cbox', 'popb', ...)
  const char* key;  // the print-settings, PPD or property-list key, or none
};
static_assert(sizeof(_CTLTable) == 32, "control-table rows are 32 bytes");
static_assert(offsetof(_CTLTable, control) == 8, "control-table layout");
static_assert(offsetof(_CTLTable, kind) == 16, "control-table layout");
static_assert(offsetof(_CTLTable, key) == 24, "control-table layout");

// The controls that follow a key's control (its labels).
struct _ST_RELATED_ID {
  int32_t count;
  const int32_t* ids;
};
static_assert(sizeof(_ST_RELATED_ID) == 16, "related-id records are 16 bytes");

// Longest key of a PPD key-table row (the field holds it and its zero).
constexpr size_t kKeyTableKeySize = 41;

// One row of a PPD key table, ended by a row with an empty key and id 0.
struct _KEYTABLE_UICST_PPD {
  char key[kKeyTableKeySize];
  int32_t id;
  const _ST_RELATED_ID* related;
};
static_assert(sizeof(_KEYTABLE_UICST_PPD) == 56, "key-table rows are 56 bytes");
static_assert(offsetof(_KEYTABLE_UICST_PPD, id) == 44, "key-table layout");
static_assert(offsetof(_KEYTABLE_UICST_PPD, related) == 48, "key-table layout");

// One row of a summary table, ended by a row with id 0 (whose custom byte
// still counts).
struct _SummaryKeyTable {
  int32_t id;
  const char* label;  // key of the row's label in the plug-in's strings
  uint8_t custom;     // 1: the pane's CMSummary hook runs for the row
};
static_assert(sizeof(_SummaryKeyTable) == 24, "summary rows are 24 bytes");
static_assert(offsetof(_SummaryKeyTable, label) == 8, "summary layout");
static_assert(offsetof(_SummaryKeyTable, custom) == 16, "summary layout");

// Text fields of conditions and targets (63 characters and the zero).
constexpr size_t kCSTTextSize = 64;

// One condition of a rule; a rule's list ends with a condition whose
// comparison is kCSTEnd.
struct _CSTCondition {
  char key[kCSTTextSize];
  char value[kCSTTextSize];
  int32_t intValue;    // the number compared with a numeric setting; -1 for none
  int32_t comparison;  // kCSTEqual, kCSTNotEqual, kCSTLess ... kCSTNotLess2, kCSTEnd
};
static_assert(sizeof(_CSTCondition) == 136, "conditions are 136 bytes");

struct _CSTTarget {
  char key[kCSTTextSize];
  char value[kCSTTextSize];
  int32_t intValue;
  int32_t action;  // kCSTActionSet or kCSTActionNone
};
static_assert(sizeof(_CSTTarget) == 136, "targets are 136 bytes");

struct _CSTOption {
  int32_t code;  // kCSTOptionGrey, kCSTOptionHint
  int32_t value;
};
static_assert(sizeof(_CSTOption) == 8, "rule options are 8 bytes");

// One rule record; a table ends with a record of kind kCSTKindEnd.
struct _CSTRuleTable {
  int32_t kind;
  int32_t ruleIndex;       // 0 in the static tables
  uint8_t conditionCount;  // read by nothing: conditions count up to their end record
  const _CSTCondition* conditions;
  int32_t extra;            // read by nothing
  const int32_t* program;   // postfix codes ending with kCSTEnd
  _CSTTarget firstTarget;   // its key names the control the rule acts on
  _CSTTarget secondTarget;  // its value, integer value and action are the rule's
  uint8_t optionCount;
  const _CSTOption* options;
};
static_assert(sizeof(_CSTRuleTable) == 328, "rule records are 328 bytes");
static_assert(offsetof(_CSTRuleTable, conditions) == 16, "rule layout");
static_assert(offsetof(_CSTRuleTable, extra) == 24, "rule layout");
static_assert(offsetof(_CSTRuleTable, program) == 32, "rule layout");
static_assert(offsetof(_CSTRuleTable, firstTarget) == 40, "rule layout");
static_assert(offsetof(_CSTRuleTable, secondTarget) == 176, "rule layout");
static_assert(offsetof(_CSTRuleTable, optionCount) == 312, "rule layout");
static_assert(offsetof(_CSTRuleTable, options) == 320, "rule layout");

// Rule kinds.
constexpr int32_t kCSTKindEnd = 1023;
constexpr int32_t kCSTKindValueChange = 1026;
constexpr int32_t kCSTKindGreyItems = 1027;
constexpr int32_t kCSTKindWarningIcon = 1028;
constexpr int32_t kCSTKindHint = 1029;

// Comparisons of a condition.
constexpr int32_t kCSTEqual = 1005;
constexpr int32_t kCSTNotEqual = 1006;
constexpr int32_t kCSTLess = 1011;
constexpr int32_t kCSTGreater = 1012;
constexpr int32_t kCSTNotGreater = 1013;
constexpr int32_t kCSTNotGreater2 = 1014;
constexpr int32_t kCSTNotLess = 1015;
constexpr int32_t kCSTNotLess2 = 1016;

// Program codes besides the condition numbers 0 to 99.
constexpr int32_t kCSTAnd = 1003;
constexpr int32_t kCSTOr = 1004;
constexpr int32_t kCSTOpenGroup = 1017;
constexpr int32_t kCSTCloseGroup = 1018;
constexpr int32_t kCSTEnd = 1021;

// Target actions.
constexpr int32_t kCSTActionSet = 1008;
constexpr int32_t kCSTActionNone = 1021;

// Rule options.
constexpr int32_t kCSTOptionGrey = 1032;
constexpr int32_t kCSTOptionHint = 1036;

}  // namespace panekit
