// The poster's tiles: source page, tile position, enlargement, shift and
// clip of every output page.
#include "PosterCTMCalculator.h"

#include <algorithm>
#include <cmath>

#include "Logger.h"
#include "PrintOption.h"

// Spreads each source page over N by N output sheets by computing, for an output page number,
// which source page it shows, which tile of it, and the matrix and clip that place that tile. The
// first sheet of each source page fixes the orientation, scale and clip, and the later ones change
// only the offset, so pages must be asked for in order. The matrix and clip are members handed out
// by pointer, so later calls change what a caller holds. A size of 0, from missing options or a
// setting below 1, means no tiles.
int PosterCTMCalculator::tilesPerSide(const PrintOption* options) {
  int size = options ? options->getPosterSize() : 0;
  if (size < 1) return 0;
  return std::min(size, kMaxPosterSize);
}

double PosterCTMCalculator::overlapPoints(const PrintOption* options) {
  double overlap = options ? options->getOverlap() * 72.0 : 0.0;
  // An infinite or NaN setting counts as no overlap, so that it cannot spread into each scale and
  // offset.
  return std::isfinite(overlap) ? overlap : 0.0;
}

PosterCTMCalculator::PosterCTMCalculator(PrintOption* options)
    : CTMCalculator(options),
      overlap_(overlapPoints(options)),
      posterSize_(tilesPerSide(options)),
      rtl_(options && options->isRTLon()),
      landscapeOrientation_(options ? options->getLandscapeOrientation() : 0) {
  currentMatrix_ = std::make_unique<TransformationMatrix>();
}

bool PosterCTMCalculator::startsSourcePage(int page, int posterSize) {
  // With size 2 the pages 1, 5 and 9 start a source page. The size is tested first, which keeps
  // the remainder from dividing by zero.
  return posterSize >= 1 && page >= 1 && (page - 1) % (posterSize * posterSize) == 0;
}

int PosterCTMCalculator::calculateSrcPageNumber(int page) {
  Logger log("PosterCTMCalculator", "calculateSrcPageNumber");
  // Without tiles there is no source page to show.
  int source = posterSize_ >= 1 && page >= 1 ? (page - 1) / (posterSize_ * posterSize_) + 1 : 0;
  // With size 2, pages 1 to 4 give source page 1 and page 5 gives 2.
  log.Log("Source Page Number =%d", source);
  return source;
}

std::pair<int, int> PosterCTMCalculator::calculateDestPage(int page) {
  Logger log("PosterCTMCalculator", "calculateDestPage");
  log.Log("Current Page Number =%d", page);
  int n = posterSize_;
  if (n < 1 || page < 1) return {0, 0};
  // With n 3, page 6 has k 5: tr 1 and tc 2, the last tile of the second row in reading order.
  int k = page - 1;
  int tr = (k / n) % n;
  int tc = k % n;
  if (rtl_) {
    // Right to left reverses the order within a row: tc 2 of 3 becomes 0.
    tc = n - 1 - tc;
    log.Log("RTL is on and value is =%d", tc);
  } else {
    log.Log("RTL is off and value is =%d", tc);
  }
  int row, column;
  // Uses the mode that getTransformation chose on the source page's first sheet. Page 6 of a 3 by
  // 3 poster is (2, 1) in mode 2 and (0, 1) in mode 3.
  if (orientationMode_ == 2) {
    log.Log("Landscape Rotation =%s", "90 Degree");
    row = tc;
    column = tr;
  } else if (orientationMode_ == 3) {
    log.Log("Landscape Rotation =%s", "270 Degree");
    row = n - 1 - tc;
    column = n - 1 - tr;
  } else {
    log.Log("Normal Page Orientation = ");
    // Rows count from the bottom, as PDF's y does, so the first sheet shows the top row, n - 1.
    // Mode 1, a wide page without rotation, is tiled the same way.
    row = n - 1 - tr;
    column = tc;
  }
  log.Log("Dest Page Row Number =%d, Col Number =%d ", row, column);
  return {row, column};
}

// The enlarged page fills N printable areas less the N - 1 shared strips
// in its tighter dimension.
double PosterCTMCalculator::calculateScaling(PageRect rect) {
  Logger log("PosterCTMCalculator", "calculateScaling");
  double c = cropMargin();
  double n = posterSize_;
  double scale = 0.0;
  bool found = false;
  for (double side : {rect.height, rect.width}) {
    // A side of no length (a page without a box) cannot be enlarged.
    if (!(side > 0.0)) continue;
    double s = (n * (side - 2.0 * c) - (n - 1.0) * overlap_) / side;
    // The first side is taken as it is, since the starting 0.0 would always win the minimum. On a
    // 612 by 792 page with no margin, n 2 and overlap 36, the height gives 1.955 and the width
    // 1.941, which is used.
    scale = found ? std::min(scale, s) : s;
    found = true;
  }
  if (!found) scale = 1.0;
  log.Log("Scaling Factor =%f", scale);
  return scale;
}

Offset PosterCTMCalculator::calculateOffset(int page, PageRect rect) {
  Logger log("PosterCTMCalculator", "calculateOffset");
  std::pair<int, int> tile = calculateDestPage(page);
  int row = tile.first, column = tile.second;
  log.Log("Page Number =%d, Row =%d, Col =%d", page, row, column);
  double c = cropMargin();
  Offset offset;
  // Each column steps back by one printable width less the overlap. With width 612, no margin and
  // overlap 36, column 1 is at -576, so its sheet repeats the last 36 points of column 0.
  offset.x = rect.xLeft + c - column * (rect.width - 2.0 * c) + column * overlap_;
  offset.y = rect.yTop + c - row * (rect.height - 2.0 * c) + row * overlap_;
  log.Log("X Offset =%f, Y Offset =%f", offset.x, offset.y);
  return offset;
}

TransformationMatrix* PosterCTMCalculator::getTransformation(int page, PageRect rect) {
  Logger log("PosterCTMCalculator", "getTransformation");
  if (posterSize_ < 1) {
    // No tiles: whatever draws through this calculator is left as it is.
    currentMatrix_->clearMatrix();
    return currentMatrix_.get();
  }
  // Asking again for the same page returns the matrix unchanged and ignores rect.
  if (page != lastPage_) {
    if (startsSourcePage(page, posterSize_)) {
      log.Log("Page width =%f, height =%f, rotation =%d", rect.width, rect.height, rect.rotation);
      // The page's own rotation and the option count alike, and 90 is tested first: a page turned
      // 270 with the option at 90 gets mode 2.
      if (rect.rotation == 90 || landscapeOrientation_ == 90) {
        orientationMode_ = 2;
        log.Log("Page Number =%d, Landscape Rotation =%s", page, "90 Degree");
      } else if (rect.rotation == 270 || landscapeOrientation_ == 270) {
        orientationMode_ = 3;
        log.Log("Page Number =%d, Landscape Rotation =%s", page, "270 Degree");
      } else if (rect.width > rect.height) {
        orientationMode_ = 1;
        log.Log("Page Number =%d, Landscape =%s", page, "True");
      } else {
        orientationMode_ = 0;
        log.Log("Page Number =%d, Potrait =%s", page, "True");
      }
      currentMatrix_->clearMatrix();
      currentMatrix_->setScalingFactor(calculateScaling(rect));
    }
    // Comes after the mode is chosen, because the tile's row and column depend on it.
    currentMatrix_->setOffset(calculateOffset(page, rect));
    lastPage_ = page;
  }
  log.Log("X Offset =%f, Y Offset =%f Scaling Factor =%f", currentMatrix_->getOffset().x,
          currentMatrix_->getOffset().y, currentMatrix_->getScalingFactor());
  return currentMatrix_.get();
}

PageRect* PosterCTMCalculator::getPageClipPath(int page, PageRect rect) {
  // Computed on a source page's first sheet and kept for its other tiles, whose rect is ignored.
  if (startsSourcePage(page, posterSize_)) calculatePageClipPath(rect);
  return &clipRect_;
}

bool PosterCTMCalculator::calculatePageClipPath(PageRect rect) {
  Logger log("PosterCTMCalculator", "calculatePageClipPath");
  double c = cropMargin();
  log.Log("PageRect X =%f, Y =%f, Width =%f, Height =%f", rect.xLeft, rect.yTop, rect.width,
          rect.height);
  log.Log("Crop Mark Width =%f, Height =%f", c, c);
  // Height comes before width in PageRect. A margin of 25.2 on a 612 by 792 page leaves 741.6 high
  // and 561.6 wide.
  clipRect_ = {rect.xLeft + c, rect.yTop + c, rect.height - 2.0 * c, rect.width - 2.0 * c, 0};
  log.Log("ClipRect X =%f, Y =%f, Width =%f, Height =%f", clipRect_.xLeft, clipRect_.yTop,
          clipRect_.width, clipRect_.height);
  return true;
}

bool PosterCTMCalculator::clearClipPath() {
  clipRect_ = PageRect();
  return true;
}

bool PosterCTMCalculator::clearMatrix() {
  return currentMatrix_->clearMatrix();
}
