// Decides, for one output page, which source page goes on it, with which
// transformation and under which clip. One calculator serves one imposition
// command; main owns it, the command borrows it.
#pragma once
#include <memory>
#include <utility>

#include "RendererTypes.h"
#include "TransformationMatrix.h"

class PrintOption;

class CTMCalculator {
 public:
  explicit CTMCalculator(PrintOption* options) : options_(options) {}
  virtual ~CTMCalculator() = default;
  CTMCalculator(const CTMCalculator&) = delete;
  CTMCalculator& operator=(const CTMCalculator&) = delete;

  // Null: draw the source page untransformed. The matrix stays the
  // calculator's and is valid until its next call.
  virtual TransformationMatrix* getTransformation(int page, PageRect pageRect) = 0;
  // Null: no clip. Owned by the calculator.
  virtual PageRect* getPageClipPath(int page, PageRect pageRect) = 0;
  virtual int calculateSrcPageNumber(int page) = 0;
  // Row first, then column.
  virtual std::pair<int, int> calculateDestPage(int page) = 0;

 protected:
  std::unique_ptr<TransformationMatrix> currentMatrix_;
  PrintOption* options_;  // lent by main
};
