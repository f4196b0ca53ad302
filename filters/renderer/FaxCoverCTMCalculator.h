// The fax cover's placement: a cover on a page stored a quarter turn
// round (source page 1 rotated 90 or 270 degrees) is turned with it, so it
// reads the way the document does.
#pragma once
#include "CTMCalculator.h"

class FaxCoverCTMCalculator : public CTMCalculator {
 public:
  explicit FaxCoverCTMCalculator(PrintOption* options) : CTMCalculator(options) {}

  // Page -1: the current matrix as it is. A quarter turn for a page box
  // rotated 90 or 270 degrees, else null.
  TransformationMatrix* getTransformation(int page, PageRect rect) override;
  PageRect* getPageClipPath(int /*page*/, PageRect /*rect*/) override { return nullptr; }
  int calculateSrcPageNumber(int page) override { return page; }
  std::pair<int, int> calculateDestPage(int page) override { return {page, 0}; }
};
