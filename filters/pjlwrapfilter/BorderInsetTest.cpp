// The page border moved one device-space unit inward.
#include <gtest/gtest.h>

#include <cstring>

#include "pjlwrapfilter/BorderInset.h"

namespace {

using pjlwrap::bInsetBorderRect;
using pjlwrap::vReadBorderScale;

// The scale is passed by value and its local copy is handed to the reader, so the result is either
// the number read from the line or the starting value unchanged.
float scaleAfter(const char* line, float before) {
  vReadBorderScale(line, std::strlen(line), &before);
  return before;
}

TEST(BorderInset, TakesTheXScaleOfATranslateAndScaleLine) {
  EXPECT_FLOAT_EQ(scaleAfter("2.8 0.0 translate 0.678 0.678 scale\n", 1.0f), 0.678f);
  EXPECT_FLOAT_EQ(scaleAfter("12 12 translate 2 3 scale\n", 1.0f), 2.0f);
  // The third number alone is enough.
  EXPECT_FLOAT_EQ(scaleAfter("0 0 translate 4 x scale\n", 1.0f), 4.0f);
  // Lines of another shape keep the scale.
  EXPECT_FLOAT_EQ(scaleAfter("0.5 0.5 scale 10 10 translate\n", 3.0f), 3.0f);
  // Only one of the two required words is present here and in the next line, so the reader returns
  // before it parses any number.
  EXPECT_FLOAT_EQ(scaleAfter("571.0 0.0 translate 90 rotate\n", 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(scaleAfter("2 2 scale\n", 3.0f), 3.0f);
}

TEST(BorderInset, MovesTheBorderRectangleInward) {
  struct Case {
    // Each rewritten text follows from d = 1 / xScale. At 0.678 d is about 1.475, so 3.3 becomes
    // 4.77 and 588.4 becomes 585.45.
    const char* line;
    float xScale;
    const char* rewritten;  // null: the line stays
  } cases[] = {
      {"10 10 200 300 ESPrs\n", 2.0f, "10.50 10.50 199.00 299.00 ESPrs\r\n"},
      {"10 10 200 300 ESPrs\r\n", 1.0f, "11.00 11.00 198.00 298.00 ESPrs\r\n"},
      {"3.3 3.3 588.4 835.4 ESPrs\n", 0.678f, "4.77 4.77 585.45 832.45 ESPrs\r\n"},
      {"10 10 0 300 ESPrs\n", 2.0f, nullptr},  // no width
      {"10 10 200 0 ESPrs\n", 2.0f, nullptr},  // no height
      {"10 10 200 ESPrs\n", 2.0f, nullptr},    // three numbers
      {"10 10 200 300 ESPrs", 2.0f, nullptr},  // no line end
      {"10 10 200 300 ESPrs}\n", 2.0f, nullptr},
      {"gsave 10 10 200 300 ESPrs\n", 2.0f, nullptr},
      {"10 10 200 300 ESPrs\n", 0.0f, nullptr},  // the inset would not be a number
      {"nan 10 200 300 ESPrs\n", 2.0f, nullptr},
  };
  for (const Case& c : cases) {
    // The preset text shows that a refused line leaves the caller's string untouched, not merely
    // that the answer is false.
    std::string out = "unchanged";
    bool moved = bInsetBorderRect(c.line, std::strlen(c.line), c.xScale, &out);
    EXPECT_EQ(moved, c.rewritten != nullptr) << c.line;
    EXPECT_EQ(out, c.rewritten ? c.rewritten : "unchanged") << c.line;
  }
}

TEST(BorderInset, HugeNumbersAreWrittenWhole) {
  std::string out;
  const char* line = "-3e38 -3e38 3e38 3e38 ESPrs\n";
  // At this size a float cannot hold an inset of 1, so the numbers stay finite and nearly as large
  // as the float range allows.
  ASSERT_TRUE(bInsetBorderRect(line, std::strlen(line), 1.0f, &out));
  EXPECT_EQ(out.substr(out.size() - 8), " ESPrs\r\n");
  // 3e38 has 39 digits before the point, so four such numbers alone need more than 156 characters.
  // Together with the intact ending above, this shows that nothing was cut off.
  EXPECT_GT(out.size(), 4u * 39);
}

}  // namespace
