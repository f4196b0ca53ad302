// Hole punch's placement: in a right-to-left layout the holes go on the
// other edge, so every page is turned by 180 degrees in place.
#pragma once
#include "CTMCalculator.h"

class HolePunchCTMCalculator : public CTMCalculator {
 public:
  explicit HolePunchCTMCalculator(PrintOption* options) : CTMCalculator(options) {}

  // The half turn when right to left and hole punch are on, else null;
  // the page's own rotation and size play no part.
  TransformationMatrix* getTransformation(int page, PageRect rect) override;
  PageRect* getPageClipPath(int /*page*/, PageRect /*rect*/) override { return nullptr; }
  int calculateSrcPageNumber(int page) override { return page; }
  std::pair<int, int> calculateDestPage(int page) override { return {page, 0}; }
};
