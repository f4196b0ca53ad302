// Tests of the instruction page's arrow: its outline in its box, mirrored
// for the downward arrow, and the space it takes in the layout.
#include <gtest/gtest.h>

#include "InstDirectionShape.h"
#include "RecordingEngine.h"

namespace {

const PageRect kBox{0, 0, 396, 306, 0};

TEST(InstDirectionShapeTest, SevenStrokesWithTheTipAtNinetyPercentOfTheHeight) {
  InstDirectionShape up(nullptr, 0, kBox);
  up.initSrcDstPoints(kBox, 0);
  ASSERT_EQ(up.getPointCount(), 14);
  const std::vector<Offset>& p = up.getPoints();
  ASSERT_EQ(p.size(), 14u);
  // The tip ends stroke 3; the shaft's lower left corner starts stroke 1.
  EXPECT_DOUBLE_EQ(p[5].x, 153);
  EXPECT_DOUBLE_EQ(p[5].y, 356.4);
  EXPECT_DOUBLE_EQ(p[0].x, 122.4);
  EXPECT_DOUBLE_EQ(p[0].y, 39.6);
  // A closed outline: each stroke starts where the one before it ended.
  for (int i = 1; i < 7; ++i) {
    EXPECT_DOUBLE_EQ(p[2 * i].x, p[2 * i - 1].x) << i;
    EXPECT_DOUBLE_EQ(p[2 * i].y, p[2 * i - 1].y) << i;
  }
  EXPECT_DOUBLE_EQ(p[13].x, p[0].x);
  EXPECT_DOUBLE_EQ(p[13].y, p[0].y);
}

TEST(InstDirectionShapeTest, AnyOtherDirectionMirrorsTheArrowTopToBottom) {
  for (eDirection down : {1, 2, -1}) {
    InstDirectionShape shape(nullptr, down, kBox);
    shape.initSrcDstPoints(kBox, down);
    EXPECT_DOUBLE_EQ(shape.getPoints()[5].x, 153) << down;
    EXPECT_DOUBLE_EQ(shape.getPoints()[5].y, 39.6) << down;
    EXPECT_DOUBLE_EQ(shape.getPoints()[0].y, 356.4) << down;
  }
}

TEST(InstDirectionShapeTest, DrawsInItsBoxMovedByTheStartOffsetAndTakesItsHeight) {
  RecordingEngine engine;
  InstDirectionShape shape(&engine, 0, PageRect{0, 0, 396, 306, 0});
  shape.setStartOffset({153, 0});
  double spacing = 5;
  PageRect panel{30.6, 39.6, 712.8, 550.8, 0};
  shape.setAttributes({{kAttrFrameSpacing, &spacing}, {kAttrPageRect, &panel}});
  shape.setCurrentOffPos({0, 60});
  shape.draw();
  EXPECT_EQ(engine.calls,
            (std::vector<std::string>{
                "shape frame 30.6 39.6 712.8 550.8 at 0 60 box 153 0 396 306 points 14 14"}));
  EXPECT_DOUBLE_EQ(engine.lastShapePoints[5].x, 306);
  EXPECT_DOUBLE_EQ(shape.getCurrentOffPos().y, 60 + 396 + 5);
}

TEST(InstDirectionShapeTest, NothingWithoutAnEngine) {
  InstDirectionShape shape;
  shape.setCurrentOffPos({0, 10});
  shape.draw();
  EXPECT_EQ(shape.getPointCount(), 0);
  EXPECT_EQ(shape.getCurrentOffPos().y, 10);
}

}  // namespace
