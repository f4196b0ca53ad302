// The table shapes as panekit reads them (LP64), and a static rule table
// written the way the plug-ins write theirs.
#include <gtest/gtest.h>

#include <cstddef>

#include "PKConstraints.h"
#include "PKTableShapes.h"

namespace {

using namespace panekit;

// Pins the byte layout of the table structs and then reads a hand-written rule table back. The
// first two tests compare sizes and offsets with fixed numbers, so a field that is added, widened
// or moved fails here before a plug-in's table is read with the wrong shape. The last test builds
// rules from the same structs and checks that a nested field, a string, the condition count and
// the end row come back as written.
TEST(TableShapes, RowsHaveTheirFixedSizes) {
  const struct {
    const char* shape;
    size_t size, expected;
  } cases[] = {
      {"pane row", sizeof(_PaneKindTable), 32},
      {"control row", sizeof(_CTLTable), 32},
      {"key-table row", sizeof(_KEYTABLE_UICST_PPD), 56},
      {"summary row", sizeof(_SummaryKeyTable), 24},
      {"rule record", sizeof(_CSTRuleTable), 328},
      {"condition", sizeof(_CSTCondition), 136},
      {"target", sizeof(_CSTTarget), 136},
      {"option", sizeof(_CSTOption), 8},
      {"related ids", sizeof(_ST_RELATED_ID), 16},
  };
  for (const auto& c : cases) EXPECT_EQ(c.size, c.expected) << c.shape;
}

TEST(TableShapes, FieldsSitAtTheirOffsets) {
  EXPECT_EQ(offsetof(_PaneKindTable, kind), 24u);
  EXPECT_EQ(offsetof(_CTLTable, kind), 16u);
  EXPECT_EQ(offsetof(_CTLTable, key), 24u);
  EXPECT_EQ(offsetof(_KEYTABLE_UICST_PPD, id), 44u);
  EXPECT_EQ(offsetof(_KEYTABLE_UICST_PPD, related), 48u);
  EXPECT_EQ(offsetof(_SummaryKeyTable, custom), 16u);
  EXPECT_EQ(offsetof(_CSTCondition, intValue), 128u);
  EXPECT_EQ(offsetof(_CSTCondition, comparison), 132u);
  EXPECT_EQ(offsetof(_CSTRuleTable, firstTarget), 40u);
  // The second target starts where the first ends, 40 + 136 = 176. It ends at 312, which leaves 8
  // bytes before the options pointer at 320.
  EXPECT_EQ(offsetof(_CSTRuleTable, secondTarget), 176u);
  EXPECT_EQ(offsetof(_CSTRuleTable, options), 320u);
}

// The closing kCSTEnd row is not counted, so PDECoreCSTConditionCount gives 1 for these two rows.
const _CSTCondition kNameServerOn[] = {{"NameServerEnable", "True", 1, kCSTNotEqual},
                                       {"", "", -1, kCSTEnd}};
// With a single condition there is nothing to combine, so the program holds just its end mark.
const int32_t kProgram[] = {kCSTEnd};
const _CSTOption kGrey[] = {{kCSTOptionGrey, 0}};
const _CSTRuleTable kRules[] = {
    {kCSTKindValueChange,
     0,
     1,
     kNameServerOn,
     0,
     kProgram,
     {"VDAuthentication", "True", 1, kCSTActionSet},
     {"VDAuthentication", "True", 1, kCSTActionSet},
     1,
     kGrey},
    {kCSTKindEnd, 0, 0, nullptr, 0, nullptr, {}, {}, 0, nullptr},
};

TEST(TableShapes, AStaticRuleTableReadsBackAsWritten) {
  EXPECT_EQ(kRules[0].firstTarget.intValue, 1);
  EXPECT_STREQ(kRules[0].secondTarget.key, "VDAuthentication");
  EXPECT_EQ(PDECoreCSTConditionCount(kRules[0].conditions), 1u);
  EXPECT_EQ(kRules[1].kind, kCSTKindEnd);
}

}  // namespace
