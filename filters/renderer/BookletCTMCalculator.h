// The booklet's placement: a page is drawn as it is, or turned by 180
// degrees in place when right to left or the orientation asks for it.
#pragma once
#include "CTMCalculator.h"

class BookletCTMCalculator : public CTMCalculator {
 public:
  explicit BookletCTMCalculator(PrintOption* options) : CTMCalculator(options) {}

  TransformationMatrix* getTransformation(int page, PageRect rect) override;
  PageRect* getPageClipPath(int page, PageRect rect) override;
  int calculateSrcPageNumber(int page) override { return page; }
  std::pair<int, int> calculateDestPage(int page) override { return {page, 0}; }
};
