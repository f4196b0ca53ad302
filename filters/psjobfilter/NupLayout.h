// Where the cells of an N-up sheet lie: the cell tables of the 2-, 4-, 6-,
// 9- and 16-up layouts in the print system's four orders (and rotated by
// 180 degrees), the cell scales, and the translation and scale of cell k.
// Columns count from 1 at the left, rows from 1 at the bottom.
#pragma once
#include <cups/cups.h>

// Layout orders: left to right then top to bottom (Z), right to left (RZ),
// top to bottom then left to right (N), top to bottom then right to left
// (RN).
enum eNupOrder { kNupOrderZ, kNupOrderRZ, kNupOrderN, kNupOrderRN };

// The order of the print system's layout direction (iGetNupOrder): 3 RZ,
// 5 N, 6 RN, anything else Z.
eNupOrder eNupOrderOf(int layoutDirection);

struct stNupCell {
  int column;
  int row;
};

// Cell k (taken mod the faces) of a sheet of the given faces: the 6-up
// landscape grid (2 columns by 3 rows) when landscape6, the rotated tables
// when rotated. Any other number of faces: column 1, row 1.
stNupCell stNupCellOf(int faces, bool landscape6, eNupOrder order, bool rotated, int k);

// The layouts with cell tables, 1 to 5 for 2, 4, 6, 9 and 16 faces; 0 for
// any other number (pages at scale 1, all in the first cell). Tables that
// differ by layout (scales, border widths and insets) are indexed by it.
int iNupLayoutIndex(int faces);

// The fixed cell scale of a number of faces (1 for layouts without one).
float fNupScale(int faces);

// What the placement needs of the job, read once.
struct stNupGeometry {
  int width = 0;  // paper, points
  int height = 0;
  int marginX = 12;  // left and bottom margin, used for both sides
  int marginY = 12;
  int orient = 1;  // iGetOrient
  int faces = 1;   // iGetNupFaces
  int order = 1;   // iGetNupOrder
  int booklet = 0;
};
stNupGeometry stGetNupGeometry(int numOptions, cups_option_t* options);

// Reports paper without a size, or too small for its margins, to the
// diagnostic sink; the passes go on with it.
void vCheckPaperGeometry(const stNupGeometry& g);

inline bool bIsLandscape(int orient) {
  return orient == 2 || orient == 4;
}

// The scale that fits 2 pages (mode 1) or 6 pages (mode 3) between the
// margins, and the offset that centres them; any other mode sets nothing
// (neither does paper too small for its margins).
void vConvertNupScale(const int paper[2], const int margins[2], float* scaleX, float* scaleY,
                      float* offsetX, float* offsetY, int mode);

// Translation and scale of cell k of a sheet; the R180 form uses the
// rotated tables.
void vCreateOffsetWithNup(float* x, float* y, float* scale, int k, const stNupGeometry& g);
void vCreateOffsetWithNupR180(float* x, float* y, float* scale, int k, const stNupGeometry& g);
