// The hole-punch turn rule.
#include "HolePunchCTMCalculator.h"

#include "Logger.h"
#include "PrintOption.h"

// Decides per call whether a page is turned; the matrix stays with the calculator and is reused,
// so a returned pointer shows the latest turn and is no longer valid once a call answers null.
TransformationMatrix* HolePunchCTMCalculator::getTransformation(int /*page*/, PageRect rect) {
  Logger log("HolePunchCTMCalculator", "getTransformation");
  log.Log(
      "pageSize.xLeft = [%f] pageSize.yTop = [%f], pageSize.height = [%f], pageSize.width = "
      "[%f] rotation = [%d]",
      rect.xLeft, rect.yTop, rect.height, rect.width, rect.rotation);
  if (!options_ || !options_->isRTLon() || !options_->getHolePunchOption()) {
    currentMatrix_.reset();
    return nullptr;
  }
  if (!currentMatrix_) currentMatrix_ = std::make_unique<TransformationMatrix>();
  // Set anew on each call, since the offset depends on the page's size.
  currentMatrix_->setHalfTurn(rect);
  return currentMatrix_.get();
}
