// Decimal prefixes read as atoi reads them, saturating instead of overflowing.
#include <gtest/gtest.h>

#include <climits>

#include "LeadingDecimal.h"

namespace {

// Tables of text and expected value pin down the prefix rules and both ends of the long long and
// int ranges; a separate case covers the start offset.
TEST(LeadingDecimal, ReadsBlanksSignAndDigitsUpToTheFirstOtherCharacter) {
  const struct {
    const char* text;
    long long value;
  } cases[] = {
      {"42", 42},
      {"  \t\n-17x", -17},
      {"+8;9", 8},
      {"007", 7},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"- 5", 0},
      {"9223372036854775807", LLONG_MAX},
      {"9223372036854775808", LLONG_MAX},
      {"-9223372036854775808", LLONG_MIN},
      {"-9223372036854775809", LLONG_MIN},
      {"123456789012345678901234567890", LLONG_MAX},
      {"-123456789012345678901234567890", LLONG_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(leadingDecimal(c.text), c.value) << c.text;
}

TEST(LeadingDecimal, StartsWhereTheCallerSays) {
  // Offset 3 skips "ID:" and offset 9 skips "ID:12 DT:".
  EXPECT_EQ(leadingDecimal("ID:12 DT:3", 3), 12);
  EXPECT_EQ(leadingDecimal("ID:12 DT:3", 9), 3);
  // Offset 5 is the end of the text and 50 lies past it; both read as no digits, giving 0.
  EXPECT_EQ(leadingDecimal("ID:12", 5), 0);
  EXPECT_EQ(leadingDecimal("ID:12", 50), 0);
}

TEST(LeadingDecimal, IntFormHoldsTheValueInRange) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-2147483649", INT_MIN},
      {"99999999999999999999", INT_MAX},
      {"-99999999999999999999", INT_MIN},
      {" 12.5", 12},
  };
  for (const auto& c : cases) EXPECT_EQ(leadingDecimalInt(c.text), c.value) << c.text;
}

}  // namespace
