// The fax cover's turn rule.
#include "FaxCoverCTMCalculator.h"

#include "Logger.h"

// Turns a quarter-turned page box into an offset and a rotation, held in one matrix that is reused
// from call to call. Page -1 reads back the result of the last real call.
TransformationMatrix* FaxCoverCTMCalculator::getTransformation(int page, PageRect rect) {
  Logger log("FaxCoverCTMCalculator", "getTransformation");
  log.Log(
      "pageSize.xLeft = [%f] pageSize.yTop = [%f], pageSize.height = [%f], pageSize.width = "
      "[%f] rotation = [%d]",
      rect.xLeft, rect.yTop, rect.height, rect.width, rect.rotation);
  if (page == -1) return currentMatrix_.get();
  Offset offset;
  double rotation = 0.0;
  if (rect.rotation == 90 || rect.rotation == -270) {
    // For height 612, width 792 and a corner at (0, 0), the offset is (0, -792).
    offset = {rect.xLeft, rect.yTop - rect.width};
    rotation = 90.0;
  } else if (rect.rotation == 270 || rect.rotation == -90) {
    offset = {rect.xLeft - rect.height, rect.yTop};
    rotation = 270.0;
  } else {
    // Dropping the matrix makes a later call with page -1 answer null too, not an earlier page's
    // turn.
    currentMatrix_.reset();
    return nullptr;
  }
  log.Log("%s", "Rotation is required");
  if (!currentMatrix_) currentMatrix_ = std::make_unique<TransformationMatrix>();
  currentMatrix_->clearMatrix();
  currentMatrix_->setOffset(offset);
  currentMatrix_->setRotation(rotation);
  return currentMatrix_.get();
}
