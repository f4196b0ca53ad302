// Tests of the fax cover's turn rule.
#include <gtest/gtest.h>

#include "FaxCoverCTMCalculator.h"
#include "TestOptions.h"

namespace {

// Feeds page boxes of several rotations to the calculator and compares the matrix it returns, then
// checks that page -1 hands back the same object. The boxes list left, top, height, width and
// rotation, so in the turned cases 612 is the height and 792 the width.
struct TurnCase {
  PageRect rect;
  bool turned;
  double rotation, x, y;
};

TEST(FaxCoverCTMCalculatorTest, AQuarterTurnedFirstPageTurnsTheCover) {
  auto options = optionsFrom({"faxcover=1"});
  FaxCoverCTMCalculator calculator(options.get());
  const TurnCase cases[] = {
      {{0, 0, 612, 792, 90}, true, 90, 0, -792},
      {{0, 0, 612, 792, -270}, true, 90, 0, -792},
      {{10, 20, 612, 792, 270}, true, 270, 10 - 612, 20},
      {{0, 0, 612, 792, -90}, true, 270, -612, 0},
      {{0, 0, 792, 612, 0}, false, 0, 0, 0},
      {{0, 0, 792, 612, 180}, false, 0, 0, 0},
  };
  for (const TurnCase& c : cases) {
    TransformationMatrix* m = calculator.getTransformation(1, c.rect);
    ASSERT_EQ(m != nullptr, c.turned) << c.rect.rotation;
    // The unturned cases, 0 and 180 degrees, end here: they have no matrix to compare.
    if (!m) continue;
    EXPECT_EQ(m->getRotation(), c.rotation);
    EXPECT_EQ(m->getOffset().x, c.x);
    EXPECT_EQ(m->getOffset().y, c.y);
    EXPECT_EQ(m->getScalingFactor(), 1.0);
  }
}

TEST(FaxCoverCTMCalculatorTest, PageMinusOneAsksForTheCurrentMatrix) {
  // Null options will do, since the turn depends on the page box alone.
  FaxCoverCTMCalculator calculator(nullptr);
  // Before the first real call there is no matrix, so page -1 gives null.
  EXPECT_EQ(calculator.getTransformation(-1, PageRect{}), nullptr);
  TransformationMatrix* m = calculator.getTransformation(1, PageRect{0, 0, 612, 792, 90});
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(calculator.getTransformation(-1, PageRect{}), m);
  EXPECT_EQ(calculator.getPageClipPath(1, PageRect{}), nullptr);
  EXPECT_EQ(calculator.calculateSrcPageNumber(3), 3);
  EXPECT_EQ(calculator.calculateDestPage(3), (std::pair<int, int>{3, 0}));
}

}  // namespace
