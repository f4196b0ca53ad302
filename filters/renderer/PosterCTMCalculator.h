// The poster's placement: each source page enlarged over N x N tiles, one
// tile an output page, each showing its part of the enlarged page inside a
// crop margin, neighbours sharing an overlap strip.
#pragma once
#include "CTMCalculator.h"

class PrintOption;

// The crop margin on every side of a tile: 0.35 inch.
inline constexpr double kPosterCropMargin = 0.35 * 72.0;

class PosterCTMCalculator : public CTMCalculator {
 public:
  // A poster of 10 x 10 sheets is as large as a job gets.
  static constexpr int kMaxPosterSize = 10;
  // Tiles per side: "poster-size" cut to kMaxPosterSize, and 0 (a poster
  // without pages) for anything below 1.
  static int tilesPerSide(const PrintOption* options);
  // "overlap" in points; 0 when it is not a finite number.
  static double overlapPoints(const PrintOption* options);
  // Whether output page `page` is the first tile of its source page, where
  // the per-source-page values are worked out again.
  static bool startsSourcePage(int page, int posterSize);

  explicit PosterCTMCalculator(PrintOption* options);

  // The calculator's matrix (never null), computed afresh for each page.
  TransformationMatrix* getTransformation(int page, PageRect rect) override;
  // The printable area of the tile, in page coordinates.
  PageRect* getPageClipPath(int page, PageRect rect) override;
  int calculateSrcPageNumber(int page) override;
  // Row from the bottom of the enlarged page, column from its left.
  std::pair<int, int> calculateDestPage(int page) override;

  double calculateScaling(PageRect rect);
  Offset calculateOffset(int page, PageRect rect);
  bool calculatePageClipPath(PageRect rect);
  bool clearClipPath();
  bool clearMatrix();

  // 0 portrait, 1 landscape, 2 turned by 90 degrees, 3 by 270.
  int getTileOrientationMode() const { return orientationMode_; }

 private:
  double cropMargin() const { return cropMarginFactor_ * kPosterCropMargin; }

  double overlap_;
  double cropMarginFactor_ = 1.0;
  int posterSize_;
  bool rtl_;
  int landscapeOrientation_;
  int lastPage_ = -1;
  PageRect clipRect_;
  int orientationMode_ = 0;
};
