// Tests of the checked number readers of option values.
#include <gtest/gtest.h>

#include "NumberText.h"

namespace {

// Runs both readers over tables of text and expected value, and prints the text of a case that
// fails. The tables mix plain numbers with signs, trailing text, text without digits and values
// out of range.
TEST(NumberTextTest, IntegersAsAtoiReadsThemWithinRange) {
  const std::pair<const char*, int> cases[] = {
      {"42", 42},
      {"  -7x", -7},
      {"+3", 3},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"0x10", 0},
      {"12.9", 12},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-99999999999999999999", -2147483647 - 1},
      {"\t\n 5", 5},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(parseLeadingInt(text), value) << text;
}

// Out of range differs from the integers: "1e999" gives 0.0, where an int stops at the nearest
// end.
TEST(NumberTextTest, DecimalsWithFractionAndExponent) {
  const std::pair<const char*, double> cases[] = {
      {"0.25", 0.25}, {" .5in", 0.5}, {"-1.5e2", -150.0}, {"3e", 3.0},    {"2.", 2.0}, {"nan", 0.0},
      {"inf", 0.0},   {"0x1p3", 0.0}, {".", 0.0},         {"1e999", 0.0}, {"+4", 4.0}, {"", 0.0},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(parseLeadingDouble(text), value) << text;
}

}  // namespace
