// Where the cells of an N-up sheet lie.
#include "psjobfilter/NupLayout.h"

#include <cstdint>

#include "common/JobOptions.h"
#include "psjobfilter/DebugMessage.h"
#include "psjobfilter/FeatureSnippets.h"

namespace {

// Turns a page's index on its sheet into the translation and scale that put it there. Cells are
// computed at compile time for each grid, order and rotation, and looked up with the index wrapped
// to the sheet. The placement starts from the layout's fixed scale, lets the fitting step replace
// the position scale and one offset for booklets, 6-up and unrotated 2-up, then multiplies the
// cell's zero-based column and row by the scaled paper size.
struct Grid {
  int faces;
  int columns;
  int rows;
};

// 2, 4, 6, 6 landscape, 9 and 16 faces.
constexpr Grid kGrids[] = {{2, 2, 1}, {4, 2, 2}, {6, 3, 2}, {6, 2, 3}, {9, 3, 3}, {16, 4, 4}};
constexpr int kGridCount = sizeof kGrids / sizeof kGrids[0];
constexpr int kMaxFaces = 16;

struct CellTable {
  int x[kMaxFaces];
  int y[kMaxFaces];
};

struct CellTables {
  CellTable table[kGridCount][4][2];  // grid, order, rotated
};

// Pages fill from the top while rows count from the bottom, hence r minus the row index. With 2
// columns, 3 rows, Z order and k = 3, the column is 3 % 2 + 1 = 2 and the row 3 - 3 / 2 = 2;
// rotation mirrors both, giving column 1, row 2.
constexpr stNupCell ruleCell(const Grid& g, int order, bool rotated, int k) {
  int c = g.columns, r = g.rows;
  stNupCell cell{1, 1};
  if (order == kNupOrderZ) cell = {k % c + 1, r - k / c};
  if (order == kNupOrderRZ) cell = {c - k % c, r - k / c};
  if (order == kNupOrderN) cell = {k / r + 1, r - k % r};
  if (order == kNupOrderRN) cell = {c - k / r, r - k % r};
  if (rotated) cell = {c + 1 - cell.column, r + 1 - cell.row};
  return cell;
}

// Entries from the number of faces up to 15 stay 0; lookups wrap k to the faces first, so they
// aren't read.
constexpr CellTables buildTables() {
  CellTables t{};
  for (int g = 0; g < kGridCount; ++g) {
    for (int order = 0; order < 4; ++order) {
      for (int rotated = 0; rotated < 2; ++rotated) {
        for (int k = 0; k < kGrids[g].faces; ++k) {
          stNupCell cell = ruleCell(kGrids[g], order, rotated != 0, k);
          t.table[g][order][rotated].x[k] = cell.column;
          t.table[g][order][rotated].y[k] = cell.row;
        }
      }
    }
  }
  return t;
}

constexpr CellTables kCellTables = buildTables();

// The grid of kGrids for a number of faces, -1 for none.
int gridOf(int faces, bool landscape6) {
  // Six faces give grid 2 (3 by 2); grid 3 is reached only through landscape6, so 9 and 16 faces
  // go on to 4 and 5.
  static const int kGridOfLayout[] = {-1, 0, 1, 2, 4, 5};
  int layout = iNupLayoutIndex(faces);
  return layout == 3 && landscape6 ? 3 : kGridOfLayout[layout];
}

// The written scale, and the scales and offsets the position follows from
// (the fitted ones for booklet sheets, 2-up and 6-up).
struct Placement {
  float scale = 1;
  float scaleX = 1, scaleY = 1;
  float offsetX = 0, offsetY = 0;
  stNupCell cell{1, 1};
};

// Mode 1 sets offsetY alone and mode 3 offsetX alone; paper without room changes nothing, so the
// fixed scale set by the caller stays.
void fit(Placement* p, const stNupGeometry& g, int mode) {
  int paper[2] = {g.width, g.height};
  int margins[2] = {g.marginX, g.marginY};
  vConvertNupScale(paper, margins, &p->scaleX, &p->scaleY, &p->offsetX, &p->offsetY, mode);
}

// Landscape 2-up and booklet sheets take X from the row table.
stNupCell swappedCell(stNupCell c) {
  return {c.row, c.column};
}

void place(float* x, float* y, float* scale, int k, const stNupGeometry& g, bool rotated) {
  Placement p;
  bool landscape = bIsLandscape(g.orient);
  eNupOrder order = eNupOrderOf(g.order);
  int faces = g.booklet ? 2 : g.faces;
  p.scale = fNupScale(faces);
  p.scaleX = p.scaleY = p.scale;
  // The guard avoids a division by zero for 0 faces; a negative remainder is then wrapped, k = -1
  // of 4 faces becoming 3.
  int m = k % (faces > 0 ? faces : 1);
  if (m < 0) m += faces;
  if (g.booklet) {
    fit(&p, g, 1);
    // The unrotated booklet reports the fitted scale; the rotated one reports 0.678 but is still
    // positioned by the fitted one.
    if (!rotated && p.scaleX > 0) p.scale = p.scaleX;
    p.cell = stNupCellOf(2, false, kNupOrderN, rotated, m);
    if (landscape) p.cell = swappedCell(p.cell);
  } else if (faces == 2) {
    if (!rotated) fit(&p, g, 1);
    // Landscape reverses the pages: in Z order m = 0 takes cell 1 (column 2, row 1), which swaps
    // to column 1, row 2.
    p.cell = stNupCellOf(2, false, order, rotated, landscape ? 1 - m : m);
    if (landscape) p.cell = swappedCell(p.cell);
  } else if (faces == 6) {
    fit(&p, g, 3);
    p.cell = stNupCellOf(6, landscape, order, rotated, m);
  } else {
    p.cell = stNupCellOf(faces, false, order, rotated, m);
  }
  float w = static_cast<float>(g.width), h = static_cast<float>(g.height);
  float column = static_cast<float>(p.cell.column - 1), row = static_cast<float>(p.cell.row - 1);
  // Width and height aren't swapped for landscape, so a row steps y by the width, a column steps x
  // by the height, and the offsets change axes with them.
  if (landscape) {
    *y = p.offsetX + row * w * p.scaleX;
    *x = p.offsetY + column * h * p.scaleY;
  } else {
    *x = p.offsetX + column * w * p.scaleX;
    *y = p.offsetY + row * h * p.scaleY;
  }
  *scale = p.scale;
}

}  // namespace

eNupOrder eNupOrderOf(int layoutDirection) {
  switch (layoutDirection) {
    case 3:
      return kNupOrderRZ;
    case 5:
      return kNupOrderN;
    case 6:
      return kNupOrderRN;
    default:
      return kNupOrderZ;
  }
}

stNupCell stNupCellOf(int faces, bool landscape6, eNupOrder order, bool rotated, int k) {
  int grid = gridOf(faces, landscape6);
  // Must come before the remainder, which would divide by zero for 0 faces.
  if (grid < 0) return {1, 1};
  int m = k % faces;
  if (m < 0) m += faces;
  const CellTable& t = kCellTables.table[grid][order][rotated ? 1 : 0];
  return {t.x[m], t.y[m]};
}

int iNupLayoutIndex(int faces) {
  switch (faces) {
    case 2:
      return 1;
    case 4:
      return 2;
    case 6:
      return 3;
    case 9:
      return 4;
    case 16:
      return 5;
    default:
      return 0;
  }
}

float fNupScale(int faces) {
  static const float kScales[] = {1.0f, 0.678f, 0.48f, 0.339f, 0.32f, 0.24f};
  return kScales[iNupLayoutIndex(faces)];
}

stNupGeometry stGetNupGeometry(int numOptions, cups_option_t* options) {
  stNupGeometry g;
  int size[2] = {0, 0};
  vGetPaperSize(numOptions, options, size);
  int margin[2] = {12, 12};
  vGetPaperMargin(numOptions, options, margin);
  g.width = size[0];
  g.height = size[1];
  g.marginX = margin[0];
  g.marginY = margin[1];
  g.orient = iGetOrient(numOptions, options);
  g.faces = iGetNupFaces(numOptions, options);
  g.order = iGetNupOrder(numOptions, options);
  g.booklet = iGetBooklet(numOptions, options);
  return g;
}

void vCheckPaperGeometry(const stNupGeometry& g) {
  if (g.width <= 0 || g.height <= 0) {
    vDebugMessage("[Filter] - <FATAL> page width and height must be set\n");
  }
  // Widened before doubling, since twice a very large margin would overflow int.
  if (int64_t{g.width} - 2 * int64_t{g.marginX} <= 0 ||
      int64_t{g.height} - 2 * int64_t{g.marginY} <= 0) {
    vDebugMessage("[Filter] - <FATAL> paper margins are too large\n");
  }
}

void vConvertNupScale(const int paper[2], const int margins[2], float* scaleX, float* scaleY,
                      float* offsetX, float* offsetY, int mode) {
  float w = static_cast<float>(paper[0]), h = static_cast<float>(paper[1]);
  float mx = static_cast<float>(margins[0]), my = static_cast<float>(margins[1]);
  // Paper no larger than its margins has no room to fit pages in.
  if (w - 2 * mx <= 0 || h - 2 * my <= 0) return;
  if (mode == 1) {
    // a fits a page's width into half the paper's height, b its height into the paper's width; the
    // smaller one satisfies both. For 595 by 842 with margins of 12, a = 397 / 571 = 0.695 and b =
    // 571 / 818 = 0.698, so s = 0.695 and offsetY = (571 - 568.7) / 2 = 1.1.
    float a = (h / 2 - 2 * mx) / (w - 2 * mx), b = (w - 2 * my) / (h - 2 * my);
    float s = a < b ? a : b;
    *scaleX = *scaleY = s;
    *offsetY = ((w - 2 * mx) - s * (h - 2 * my)) / 2;
  } else if (mode == 3) {
    // Three rows along the height, two columns across the width: the same paper gives a = 0.449
    // and b = 273.5 / 818 = 0.334, so s = 0.334 and offsetX = (842 - 596.8) / 2 - 12 = 110.6.
    float a = (h / 3 - 2 * my) / (w - 2 * mx), b = (w / 2 - 2 * mx) / (h - 2 * my);
    float s = a < b ? a : b;
    *scaleX = *scaleY = s;
    *offsetX = (h - 3 * s * w) / 2 - my;
  }
}

void vCreateOffsetWithNup(float* x, float* y, float* scale, int k, const stNupGeometry& g) {
  place(x, y, scale, k, g, false);
}

void vCreateOffsetWithNupR180(float* x, float* y, float* scale, int k, const stNupGeometry& g) {
  place(x, y, scale, k, g, true);
}
