// Decimal reading of job-option numbers.
#include <gtest/gtest.h>

#include <climits>

#include "common/Str2num.h"

namespace {

// Runs str2num over a table of texts and then null: reading stops at the first non-digit ("3-4"
// gives 3), a leading space gives 0, and values past either end of int saturate.
TEST(Str2num, ReadsLeadingDecimalNumber) {
  struct {
    const char* text;
    int value;
  } cases[] = {
      {"12ab", 12},
      {"-7", -7},
      {"3-4", 3},
      {" 5", 0},
      {"", 0},
      {"-0", 0},
      {"abc", 0},
      {"-", 0},
      {"595.5", 595},
      {"007", 7},
      {"2147483647", INT_MAX},
      {"99999999999999999999", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-99999999999999999999", INT_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(str2num(c.text), c.value) << c.text;
  EXPECT_EQ(str2num(nullptr), 0);
}

}  // namespace
