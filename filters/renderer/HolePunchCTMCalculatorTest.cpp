// Tests of the hole-punch turn rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HolePunchCTMCalculator.h"
#include "TestOptions.h"

namespace {

// The tests build a calculator from job arguments and check the matrix it gives, or that it gives
// none, for pages of several sizes and rotations. PageRect lists the height before the width, so
// {0, 0, 792, 612, 0} is a portrait page and its half turn moves by minus the width in x and minus
// the height in y.
struct TurnCase {
  PageRect rect;
  double x, y;  // the offset of the half turn
};

TEST(HolePunchCTMCalculatorTest, RightToLeftTurnsEveryPageInPlace) {
  auto options = optionsFrom({"holepunch=true", "rtl=1"});
  HolePunchCTMCalculator calculator(options.get());
  const TurnCase cases[] = {
      {{0, 0, 792, 612, 0}, -612, -792},  {{0, 0, 612, 792, 0}, -792, -612},  // landscape
      {{0, 0, 792, 612, 90}, -612, -792}, {{0, 0, 792, 612, 270}, -612, -792},
      {{0, 0, 100, 50, 180}, -50, -100},
  };
  // One calculator serves all rows, so an offset kept from the row before would fail at the
  // landscape page. The rows rotated by 90 and 270 expect the same offset as the upright page: the
  // sides are not swapped.
  for (const TurnCase& c : cases) {
    TransformationMatrix* m = calculator.getTransformation(1, c.rect);
    ASSERT_NE(m, nullptr) << c.rect.width << " " << c.rect.rotation;
    EXPECT_EQ(m->getRotation(), 180.0);
    EXPECT_EQ(m->getScalingFactor(), 1.0);
    EXPECT_EQ(m->getOffset().x, c.x);
    EXPECT_EQ(m->getOffset().y, c.y);
  }
}

TEST(HolePunchCTMCalculatorTest, LeftToRightOrWithoutHolePunchDrawsPagesAsTheyAre) {
  // Neither option is enough alone, and "rtl=" without a value counts as off.
  const std::vector<std::vector<std::string>> cases = {
      {"holepunch=true"}, {"rtl=1"}, {"holepunch=true", "rtl="}, {}};
  for (const std::vector<std::string>& args : cases) {
    auto options = optionsFrom(args);
    HolePunchCTMCalculator calculator(options.get());
    EXPECT_EQ(calculator.getTransformation(1, PageRect{0, 0, 792, 612, 0}), nullptr);
    EXPECT_EQ(calculator.getTransformation(2, PageRect{0, 0, 612, 792, 90}), nullptr);
  }
}

TEST(HolePunchCTMCalculatorTest, ThePageItselfAndNoClip) {
  auto options = optionsFrom({"holepunch=true", "rtl=1"});
  HolePunchCTMCalculator calculator(options.get());
  EXPECT_EQ(calculator.calculateSrcPageNumber(7), 7);
  EXPECT_EQ(calculator.calculateDestPage(7), std::make_pair(7, 0));
  EXPECT_EQ(calculator.getPageClipPath(1, PageRect{0, 0, 792, 612, 0}), nullptr);
}

}  // namespace
