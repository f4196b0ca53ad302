// Poster tiles with their crop and overlap marks.
#include "PosterRenderCmd.h"

#include <algorithm>
#include <cstdint>

#include "CTMCalculator.h"
#include "Logger.h"
#include "PosterCTMCalculator.h"
#include "PrintOption.h"
#include "RendererEngine.h"

namespace {

// Draws a poster tile by tile: a source page is placed under a clip by the calculator's matrix,
// then crop and overlap marks are stroked at the corners of the printable area. The calculator
// decides source page, tile, matrix and clip, while the command works out page count and marks.
// calculatePage has to run before execute, since the count it stores limits the pages drawn. Tiles
// of a source page must start with its first, because the corners and the crop-mark list built
// there are reused by the tiles after it.
bool isLeft(int corner) {
  return corner == PosterRenderCmd::kLeftTop || corner == PosterRenderCmd::kLeftBottom;
}

// A number outside the enum is neither left nor top and would pass for the right bottom corner, so
// the line methods check corner() before they rely on these two.
bool isTop(int corner) {
  return corner == PosterRenderCmd::kLeftTop || corner == PosterRenderCmd::kRightTop;
}

}  // namespace

// The tile count is read from the options once and kept, so later changes to the options do not
// reach it. The pointers are stored without taking ownership and must outlive the command.
PosterRenderCmd::PosterRenderCmd(RendererEngine* engine, PrintOption* options,
                                 CTMCalculator* calculator)
    : Command(engine),
      options_(options),
      calculator_(calculator),
      posterSize_(PosterCTMCalculator::tilesPerSide(options)) {}

// The product is formed in 64 bits, where the largest int times 100 tiles still fits, and cut
// before it goes back to int. A negative source count is taken as 0, and so is a missing engine.
int PosterRenderCmd::calculatePage() {
  Logger log("Poster", "calculatePage");
  int64_t sources = engine_ ? std::max(0, engine_->engGetSourcePageCount()) : 0;
  int64_t tiles = static_cast<int64_t>(posterSize_) * posterSize_;
  int64_t count = sources * tiles;
  // This branch is reached only with at least one tile, because zero tiles make the count 0; the
  // division below therefore never has a zero divisor. At 7 x 7, 100000 / 49 * 49 gives 99960
  // pages, which is 2040 whole posters.
  if (count > kMaxOutputPages) {
    // Whole source pages only, so every poster that is printed is complete.
    count = kMaxOutputPages / tiles * tiles;
    log.Log("Poster limited to %d pages", static_cast<int>(count));
  }
  pageCount_ = static_cast<int>(count);
  log.Log("pageCount =%d, posterSize=[%d X %d]", pageCount_, posterSize_, posterSize_);
  return pageCount_;
}

// Marks come last, after the saved state is back, so they are free of the tile's clip and
// enlargement and can lie in the crop margin.
void PosterRenderCmd::execute(int page) {
  Logger log("Poster", "execute");
  // Other commands of a pass may need more pages than the poster has, so a page outside 1 to
  // pageCount_ is a normal case and returns before any engine call.
  if (!calculator_ || !engine_ || page < 1 || page > pageCount_) return;
  int source = calculator_->calculateSrcPageNumber(page);
  PageRect rect = engine_->engGetSourcePageSize(source, 1);
  log.Log("width1=%f height1=%f", rect.width, rect.height);
  // The matrix is asked for before the clip, on the same page and with the same box. Both results
  // are checked before the state is saved, so an early return leaves no save without its restore.
  TransformationMatrix* matrix = calculator_->getTransformation(page, rect);
  PageRect* clip = calculator_->getPageClipPath(page, rect);
  if (!matrix || !clip) return;
  // The clip before the transformation: it stays the printable area of
  // the output page.
  engine_->engSaveState();
  engine_->engSetClipRectPath(*clip);
  engine_->engSetCTM(matrix);
  engine_->engRenderPage(source);
  engine_->engRestoreState();
  // The cropmarks option governs both kinds of mark; at 0 the overlap marks are left out too.
  if (!options_ || options_->getCropmark() == 0) return;
  setLineParam();
  drawCropMarks(rect, page);
  double overlap = PosterCTMCalculator::overlapPoints(options_);
  // Without an overlap these marks would fall exactly on the crop marks already drawn.
  if (overlap != 0.0) drawOverlapCropMarks(rect, page, overlap);
}

bool PosterRenderCmd::setLineParam() {
  if (engine_) engine_->engSetLineParam(Color{0, 0, 0, 1.0f}, 1.0);
  return true;
}

// The marks are the same on every tile of a source page: built at its
// first tile, stroked on each.
bool PosterRenderCmd::drawCropMarks(PageRect rect, int page) {
  if (PosterCTMCalculator::startsSourcePage(page, posterSize_)) {
    clearCropmarkList();
    clearCoordinate();
    calculateCoordinate(rect);
    createCropmarkList();
  }
  // The length passed is the number of points, two a segment, so the full list of eight marks
  // gives 16.
  return engine_ &&
         engine_->engDrawLineSegments(cropMarks_, static_cast<unsigned long>(cropMarkCount_));
}

// Relies on the corners set by drawCropMarks, so it has to come after it. The marks depend on the
// tile's neighbours and are collected afresh for each page.
bool PosterRenderCmd::drawOverlapCropMarks(PageRect /*rect*/, int page, double overlap) {
  if (!calculator_ || !engine_) return false;
  std::pair<int, int> tile = calculator_->calculateDestPage(page);
  // Row 0 is the bottom row and column 0 the left one, so on a 2 x 2 poster the first page, row 1
  // and column 0, gets marks for the tiles below and to the right.
  int row = tile.first, column = tile.second;
  int last = posterSize_ - 1;
  std::vector<Offset> marks;
  if (row != last) {  // a tile above
    drawHorizontalLine(kLeftTop, marks, {leftTop_.x - kMarkGap, leftTop_.y - overlap}, kMarkLength);
    drawHorizontalLine(kRightTop, marks, {rightTop_.x + kMarkGap, rightTop_.y - overlap},
                       kMarkLength);
  }
  if (row != 0) {  // a tile below
    drawHorizontalLine(kLeftBottom, marks, {leftBottom_.x - kMarkGap, leftBottom_.y + overlap},
                       kMarkLength);
    drawHorizontalLine(kRightBottom, marks, {rightBottom_.x + kMarkGap, rightBottom_.y + overlap},
                       kMarkLength);
  }
  if (column != 0) {  // a tile to the left
    drawVerticalLine(kLeftTop, marks, {leftTop_.x + overlap, leftTop_.y + kMarkGap}, kMarkLength);
    drawVerticalLine(kLeftBottom, marks, {leftBottom_.x + overlap, leftBottom_.y - kMarkGap},
                     kMarkLength);
  }
  if (column != last) {  // a tile to the right
    drawVerticalLine(kRightTop, marks, {rightTop_.x - overlap, rightTop_.y + kMarkGap},
                     kMarkLength);
    drawVerticalLine(kRightBottom, marks, {rightBottom_.x - overlap, rightBottom_.y - kMarkGap},
                     kMarkLength);
  }
  return engine_->engDrawLineSegments(marks, marks.size());
}

// Despite its name, yTop serves as the lower edge here, with y growing upwards. An unshifted
// Letter page gives left 25.2, right 586.8, bottom 25.2 and top 766.8.
bool PosterRenderCmd::calculateCoordinate(PageRect rect) {
  double c = kPosterCropMargin;
  double left = rect.xLeft + c, right = rect.xLeft + rect.width - c;
  double bottom = rect.yTop + c, top = rect.yTop + rect.height - c;
  leftTop_ = {left, top};
  leftBottom_ = {left, bottom};
  rightTop_ = {right, top};
  rightBottom_ = {right, bottom};
  return true;
}

// Two marks a corner, left top, left bottom, right top, right bottom: one
// horizontal, one vertical, each after a gap at the corner.
bool PosterRenderCmd::createCropmarkList() {
  // Appends to the list without emptying it, so clearCropmarkList must run first or the marks
  // double.
  for (int number : {kLeftTop, kLeftBottom, kRightTop, kRightBottom}) {
    Offset start;
    calculateSrcCoordinate(number, start, isLeft(number) ? -kMarkGap : kMarkGap, 0.0);
    drawHorizontalLine(number, cropMarks_, start, kMarkLength);
    calculateSrcCoordinate(number, start, 0.0, isTop(number) ? kMarkGap : -kMarkGap);
    drawVerticalLine(number, cropMarks_, start, kMarkLength);
  }
  cropMarkCount_ = static_cast<int>(cropMarks_.size());
  return true;
}

bool PosterRenderCmd::clearCropmarkList() {
  cropMarks_.clear();
  cropMarkCount_ = 0;
  return true;
}

bool PosterRenderCmd::clearCoordinate() {
  leftTop_ = leftBottom_ = rightTop_ = rightBottom_ = Offset();
  return true;
}

// Returns a pointer into this object, or null for an unknown number; the refusals of the methods
// below rest on that null.
const Offset* PosterRenderCmd::corner(int number) const {
  switch (number) {
    case kLeftTop:
      return &leftTop_;
    case kLeftBottom:
      return &leftBottom_;
    case kRightTop:
      return &rightTop_;
    case kRightBottom:
      return &rightBottom_;
    default:
      return nullptr;
  }
}

// On an unknown corner the output is left as it was.
bool PosterRenderCmd::calculateSrcCoordinate(int number, Offset& out, double dx, double dy) {
  const Offset* point = corner(number);
  if (!point) return false;
  out = *point;
  return shiftCoordinate(out, dx, dy);
}

bool PosterRenderCmd::shiftCoordinate(Offset& point, double dx, double dy) {
  point.x += dx;
  point.y += dy;
  return true;
}

// Appends the start and a second point further out: from x = 19.8 at a left corner a length of
// 12.24 ends at 7.56, while a right corner adds the length. An unknown corner leaves the list
// untouched.
bool PosterRenderCmd::drawHorizontalLine(int number, std::vector<Offset>& list, Offset start,
                                         double length) {
  if (!corner(number)) return false;
  list.push_back(start);
  list.push_back({isLeft(number) ? start.x - length : start.x + length, start.y});
  return true;
}

// Top corners send the mark upwards and bottom corners downwards, so that both leave the printable
// area.
bool PosterRenderCmd::drawVerticalLine(int number, std::vector<Offset>& list, Offset start,
                                       double length) {
  if (!corner(number)) return false;
  list.push_back(start);
  list.push_back({start.x, isTop(number) ? start.y + length : start.y - length});
  return true;
}
