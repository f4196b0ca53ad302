// The border lines around one placed page.
#include "psjobfilter/BorderFrame.h"

#include "psjobfilter/NupLayout.h"
#include "psjobfilter/PageCopy.h"

namespace {

// Columns by layout (iNupLayoutIndex): any other number of faces, then 2,
// 4, 6, 9, 16.
constexpr int kColumns = 6;
// Widths grow with the number of faces because the frame shrinks along with its page: at a 2-up
// scale of 0.695, 0.737 prints at about 0.51, close to the 0.5 of column 0.
const float mxThinlineSingleWidth[kColumns] = {0.5f, 0.737f, 1.042f, 1.475f, 1.565f, 2.084f};
// Same values as the single widths, but read only for border type 4, so a change here leaves types
// 3 and 5 alone.
const float mxThinlineDualWidth[kColumns] = {0.5f, 0.737f, 1.042f, 1.475f, 1.565f, 2.084f};
const float mxHairlineSingleWidth[kColumns] = {0.24f, 0.354f, 0.5f, 0.708f, 0.751f, 1.0f};
const float mxHairlineDualWidth[kColumns] = {0.24f, 0.354f, 0.5f, 0.708f, 0.751f, 1.0f};
// The outer offsets (single lines and the outside of double lines) and the
// inner offsets of double lines; X and Y alike for both weights.
const float mxOutsideOffset[kColumns] = {14.2f, 3.3f, 4.7f, 6.6f, 7.0f, 9.6f};
// Larger than the outside offset in each column, which keeps the inner line within the outer one:
// 6.3 against 3.3 for two faces.
const float mxDualInsideOffset[kColumns] = {16.2f, 6.3f, 8.9f, 12.5f, 13.3f, 17.7f};

struct Rect {
  double x, y, w, h;
};

// Landscape swaps the sides before the offset is taken off both ends. Offset 3.3 on 595 by 842
// gives a frame 835.4 wide and 588.4 high.
Rect rect(float offset, bool landscape, int width, int height) {
  double o = offset, w = width, h = height;
  if (landscape) return {o, o, h - 2 * o, w - 2 * o};
  return {o, o, w - 2 * o, h - 2 * o};
}

// dash is either empty or a complete PostScript line with its newline. It goes after gsave, so
// grestore drops the pattern along with width and colour.
void single(PsWriter* out, const char* dash, float width, const Rect& r) {
  vWriteFormatted(
      out, "gsave\n%s%.2f setlinewidth 0 setgray newpath\n%.2f %.2f %.2f %.2f ESPrs\ngrestore\n",
      dash, static_cast<double>(width), r.x, r.y, r.w, r.h);
}

void dual(PsWriter* out, float width, const Rect& inside, const Rect& outside) {
  double w = width;
  vWriteFormatted(out,
                  "gsave\n%.2f setlinewidth 0 setgray newpath\n%.2f %.2f %.2f %.2f ESPrs\n"
                  "%.03f setlinewidth 0 setgray newpath\n%.2f %.2f %.2f %.2f ESPrs\ngrestore\n",
                  w, inside.x, inside.y, inside.w, inside.h, w, outside.x, outside.y, outside.w,
                  outside.h);
}

}  // namespace

void vWriteFrame(PsWriter* out, int borderType, int orientation, int faces, int width, int height) {
  int c = iNupLayoutIndex(faces);
  bool landscape = bIsLandscape(orientation);
  Rect outside = rect(mxOutsideOffset[c], landscape, width, height);
  Rect inside = rect(mxDualInsideOffset[c], landscape, width, height);
  // Types 1 and 2 are hairlines, 3 to 5 thin lines; 2 and 4 are double and 5 is dashed. Any other
  // value writes nothing.
  switch (borderType) {
    case 1:
      single(out, "", mxHairlineSingleWidth[c], outside);
      break;
    case 2:
      dual(out, mxHairlineDualWidth[c], inside, outside);
      break;
    case 3:
      single(out, "", mxThinlineSingleWidth[c], outside);
      break;
    case 4:
      dual(out, mxThinlineDualWidth[c], inside, outside);
      break;
    case 5:
      single(out, "[2.5 2.5] 0 setdash\n", mxThinlineSingleWidth[c], outside);
      break;
    default:
      break;
  }
}

void vWriteFramePoster(PsWriter* out, int lineType, int width, int height, int marginX,
                       int marginY) {
  // Just inside the margins, so the line itself is printed.
  double x = marginX + 0.24, y = marginY + 0.24;
  // Width 595 with marginX 12 gives x = 12.24 and a frame 570.52 wide.
  Rect r{x, y, width - 2 * x, height - 2 * y};
  // A 0.12 line reaches 0.06 to either side of its path, less than the 0.24 inset. Types 2 and 4
  // draw nothing on a poster.
  if (lineType == 5) single(out, "[2.5 2.5] 0 setdash\n", 0.12f, r);
  if (lineType == 1 || lineType == 3) single(out, "", 0.12f, r);
}
