// The booklet's per-page transformation: the 180-degree turn rule.
#include "BookletCTMCalculator.h"

#include "Logger.h"
#include "PrintOption.h"

// Decides whether a page is drawn as it is, signalled by null, or turned by 180 degrees. Under
// right to left, a page wider than high or an angle of 90 turns it; otherwise 270 does. The
// calculator keeps the returned matrix: the next call overwrites it or, for an upright page, frees
// it.
TransformationMatrix* BookletCTMCalculator::getTransformation(int page, PageRect rect) {
  Logger log("BookletCTMCalculator", "getTransformation");
  bool rtl = options_ && options_->isRTLon();
  int landscape = options_ ? options_->getLandscapeOrientation() : 0;
  log.Log("Page width =%f, height =%f, rotation =%d", rect.width, rect.height, rect.rotation);
  bool turn = (rtl && rect.width > rect.height) ||
              (!rtl && (rect.rotation == 270 || landscape == 270)) ||
              (rtl && rect.rotation == 90) || (rtl && landscape == 90);
  if (!turn) {
    currentMatrix_.reset();
    return nullptr;
  }
  log.Log("Page Number =%d, Rotation Required =%s", page, "True");
  if (!currentMatrix_) currentMatrix_ = std::make_unique<TransformationMatrix>();
  currentMatrix_->setHalfTurn(rect);
  return currentMatrix_.get();
}

PageRect* BookletCTMCalculator::getPageClipPath(int /*page*/, PageRect /*rect*/) {
  return nullptr;
}
