// Dotted version comparison: numeric, component by component.
#include <gtest/gtest.h>

#include "common/VersionCompare.h"

namespace {

// Compares pairs and checks the sign: "10.10" is above "10.5.0" because 10 exceeds 5 as a number,
// "10.5" equals "10.5.0" because a missing component is 0, and a fourth component is ignored.
TEST(CompareVersionStr, ComparesNumericallyByComponent) {
  struct {
    const char* a;
    const char* b;
    int result;
  } cases[] = {
      {"10.4.11", "10.5.0", -1}, {"10.5", "10.5.0", 0},     {"10.10", "10.5.0", 1},
      {"10.5.0", "10.5.0", 0},   {"10.5.1", "10.5.0", 1},   {"10", "10.5.0", -1},
      {"11", "10.5.0", 1},       {"10.5.0.9", "10.5.0", 0}, {"", "10.5.0", -1},
      {"10.9.5", "10.10", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompareVersionStr(c.a, c.b), c.result) << c.a << " vs " << c.b;
  }
}

// bSystemVersionBelow relies on this 0 when the version is unreadable.
TEST(CompareVersionStr, NullComparesEqual) {
  EXPECT_EQ(CompareVersionStr(nullptr, "10.5.0"), 0);
  EXPECT_EQ(CompareVersionStr("10.4", nullptr), 0);
}

}  // namespace
