// N-up cells: the tables of every layout and order, the fixed and fitted
// scales, and the translation of each cell on portrait and landscape
// sheets.
#include <gtest/gtest.h>

#include <vector>

#include "psjobfilter/NupLayout.h"

namespace {

// Checks the cell lookup against columns and rows written out by hand, then the translations and
// scales built on it. The placement tests share one builder of 595 by 842 point geometry and a
// wrapper that runs either the plain or the rotated call. Expected positions are worked out from
// the paper size and a scale: the fixed one for 4-up, the fitted one for unrotated 2-up, 6-up and
// booklets. The last test calls the fitting function directly, mainly for input it leaves alone.
struct TableCase {
  const char* name;
  int faces;
  bool landscape6;
  eNupOrder order;
  bool rotated;
  std::vector<int> x, y;  // column and row of cells 0 to faces-1
};

// The 3-face case has no grid, so it must give column 1, row 1 whatever the order and rotation.
TEST(stNupCellOf, TablesFollowTheOrders) {
  const TableCase cases[] = {
      {"iConv4upZ", 4, false, kNupOrderZ, false, {1, 2, 1, 2}, {2, 2, 1, 1}},
      {"iR180Conv4upZ", 4, false, kNupOrderZ, true, {2, 1, 2, 1}, {1, 1, 2, 2}},
      {"iConv4upRZ", 4, false, kNupOrderRZ, false, {2, 1, 2, 1}, {2, 2, 1, 1}},
      {"iConv4upN", 4, false, kNupOrderN, false, {1, 1, 2, 2}, {2, 1, 2, 1}},
      {"iConv4upRN", 4, false, kNupOrderRN, false, {2, 2, 1, 1}, {2, 1, 2, 1}},
      {"iR180Conv4upRN", 4, false, kNupOrderRN, true, {1, 1, 2, 2}, {1, 2, 1, 2}},
      {"iConv2upZ", 2, false, kNupOrderZ, false, {1, 2}, {1, 1}},
      {"iConv2upN", 2, false, kNupOrderN, false, {1, 2}, {1, 1}},
      {"iR180Conv2upN", 2, false, kNupOrderN, true, {2, 1}, {1, 1}},
      {"iConv6upZ", 6, false, kNupOrderZ, false, {1, 2, 3, 1, 2, 3}, {2, 2, 2, 1, 1, 1}},
      {"iConv6upLandZ", 6, true, kNupOrderZ, false, {1, 2, 1, 2, 1, 2}, {3, 3, 2, 2, 1, 1}},
      {"iConv6upLandRN", 6, true, kNupOrderRN, false, {2, 2, 2, 1, 1, 1}, {3, 2, 1, 3, 2, 1}},
      {"iConv9upZ",
       9,
       false,
       kNupOrderZ,
       false,
       {1, 2, 3, 1, 2, 3, 1, 2, 3},
       {3, 3, 3, 2, 2, 2, 1, 1, 1}},
      {"iR180Conv16upN",
       16,
       false,
       kNupOrderN,
       true,
       {4, 4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1},
       {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}},
      {"3 faces: no table", 3, false, kNupOrderRZ, true, {1, 1, 1}, {1, 1, 1}},
  };
  for (const TableCase& c : cases) {
    for (int k = 0; k < c.faces; ++k) {
      stNupCell cell = stNupCellOf(c.faces, c.landscape6, c.order, c.rotated, k);
      EXPECT_EQ(cell.column, c.x[k]) << c.name << " cell " << k;
      EXPECT_EQ(cell.row, c.y[k]) << c.name << " cell " << k;
    }
  }
}

TEST(eNupOrderOf, MapsThePrintSystemsDirections) {
  EXPECT_EQ(eNupOrderOf(1), kNupOrderZ);
  EXPECT_EQ(eNupOrderOf(3), kNupOrderRZ);
  EXPECT_EQ(eNupOrderOf(5), kNupOrderN);
  EXPECT_EQ(eNupOrderOf(6), kNupOrderRN);
  EXPECT_EQ(eNupOrderOf(2), kNupOrderZ);
}

// Margins of 12, Z order and no booklet come from the struct's defaults, and the fitted numbers
// below depend on them.
stNupGeometry a4(int faces, int orient = 1) {
  stNupGeometry g;
  g.width = 595;
  g.height = 842;
  g.faces = faces;
  g.orient = orient;
  return g;
}

struct Offset {
  float x, y, scale;
};

Offset offset(const stNupGeometry& g, int k, bool rotated = false) {
  // Starts at -1, which none of the expected values is, so an output left unwritten shows.
  Offset o{-1, -1, -1};
  if (rotated) {
    vCreateOffsetWithNupR180(&o.x, &o.y, &o.scale, k, g);
  } else {
    vCreateOffsetWithNup(&o.x, &o.y, &o.scale, k, g);
  }
  return o;
}

TEST(vCreateOffsetWithNup, PlacesTheFourUpCellsOfAPortraitSheet) {
  // 595 * 0.48 = 285.6 and 842 * 0.48 = 404.16; the first page is top left, so it has the larger
  // y.
  const float x[] = {0, 285.6f, 0, 285.6f}, y[] = {404.16f, 404.16f, 0, 0};
  // Eight indexes on a 4-up sheet: 4 to 7 must wrap to 0 to 3.
  for (int k = 0; k < 8; ++k) {
    Offset o = offset(a4(4), k);
    EXPECT_NEAR(o.x, x[k % 4], 0.01) << k;
    EXPECT_NEAR(o.y, y[k % 4], 0.01) << k;
    EXPECT_FLOAT_EQ(o.scale, 0.48f) << k;
  }
  // Rotated by 180 degrees the first page lands at column 2, row 1.
  Offset r = offset(a4(4), 0, true);
  EXPECT_NEAR(r.x, 285.6, 0.01);
  EXPECT_NEAR(r.y, 0, 0.01);
}

TEST(vCreateOffsetWithNup, LandscapeSixUpUsesTheTwoByThreeGrid) {
  // Landscape: x follows the row, y the column (2 columns, 3 rows).
  stNupGeometry g = a4(6, 2);
  float s = 0, u = 0, v = 0, t = 0;
  int paper[2] = {595, 842}, margins[2] = {12, 12};
  // The scale goes to s and offsetX to u; the checks don't use t and v.
  vConvertNupScale(paper, margins, &s, &t, &u, &v, 3);
  for (int k = 0; k < 6; ++k) {
    Offset o = offset(g, k);
    int column = k % 2 + 1, row = 3 - k / 2;
    EXPECT_NEAR(o.y, u + (row - 1) * 595 * s, 0.01) << k;
    // No offset is added here, since mode 3 leaves offsetY at 0.
    EXPECT_NEAR(o.x, (column - 1) * 842 * s, 0.01) << k;
    // The reported scale is the fixed one although the positions use the fitted 0.334.
    EXPECT_FLOAT_EQ(o.scale, 0.339f);
  }
}

TEST(vCreateOffsetWithNup, LayoutsWithoutTableStackAtScaleOne) {
  for (int k = 0; k < 3; ++k) {
    Offset o = offset(a4(3), k);
    EXPECT_EQ(o.x, 0);
    EXPECT_EQ(o.y, 0);
    EXPECT_EQ(o.scale, 1);
  }
}

TEST(vCreateOffsetWithNup, TwoUpPositionsFollowTheFittedScale) {
  // Half a portrait sheet, margins 12: (421 - 24) / (595 - 24).
  const float s = 397.0f / 571.0f, oy = (571 - s * 818) / 2;
  Offset second = offset(a4(2), 1);
  // The fitted 0.695 puts the page at x = 413.7, while the scale reported is still 0.678.
  EXPECT_NEAR(second.x, 595 * s, 0.01);
  EXPECT_NEAR(second.y, oy, 0.01);
  EXPECT_FLOAT_EQ(second.scale, 0.678f);
  // The rotated form keeps the fixed scale for the positions too.
  Offset rotated = offset(a4(2), 0, true);
  // Rotation puts page 0 at column 2, row 1, so x is one paper width at 0.678: 403.4.
  EXPECT_NEAR(rotated.x, 595 * 0.678, 0.01);
  EXPECT_NEAR(rotated.y, 0, 0.01);
  // Landscape: the second page takes the first cell's place.
  Offset land = offset(a4(2, 2), 1);
  // The centring offset turns up in x, because landscape swaps the axes.
  EXPECT_NEAR(land.x, oy, 0.01);
  EXPECT_NEAR(land.y, 0, 0.01);
}

TEST(vCreateOffsetWithNup, BookletSheetsReturnTheFittedScale) {
  stNupGeometry g = a4(1);
  // A nonzero value makes the placement use two cells, whatever the faces say (1 here).
  g.booklet = 2;
  const float s = 397.0f / 571.0f;
  EXPECT_NEAR(offset(g, 0).scale, s, 1e-5);
  EXPECT_FLOAT_EQ(offset(g, 0, true).scale, 0.678f);
  EXPECT_NEAR(offset(g, 1).x, 595 * s, 0.01);
}

TEST(vConvertNupScale, SetsNothingForOtherModesOrPaperWithoutRoom) {
  // wide leaves 595 - 600 = -5 points across and tall exactly 842 - 842 = 0 upwards; both count as
  // no room.
  int paper[2] = {595, 842}, margins[2] = {12, 12}, wide[2] = {300, 12}, tall[2] = {12, 421};
  float sx = -1, sy = -1, ox = -1, oy = -1;
  // This paper has room, but mode 2 is neither of the fitted cases.
  vConvertNupScale(paper, margins, &sx, &sy, &ox, &oy, 2);
  vConvertNupScale(paper, wide, &sx, &sy, &ox, &oy, 1);
  vConvertNupScale(paper, tall, &sx, &sy, &ox, &oy, 3);
  EXPECT_EQ(sx, -1);
  EXPECT_EQ(sy, -1);
  EXPECT_EQ(ox, -1);
  EXPECT_EQ(oy, -1);
  vConvertNupScale(paper, margins, &sx, &sy, &ox, &oy, 1);
  EXPECT_NEAR(sx, 397.0 / 571.0, 1e-5);
  // Mode 1 writes offsetY, not offsetX, so the -1 survives.
  EXPECT_EQ(ox, -1);
}

}  // namespace
