// Offset, scaling factor and rotation of one page placement.
#include "TransformationMatrix.h"

bool TransformationMatrix::clearMatrix() {
  offset_ = Offset();
  scalingFactor_ = 1.0;
  rotation_ = 0.0;
  return true;
}

void TransformationMatrix::setHalfTurn(const PageRect& box) {
  clearMatrix();
  offset_ = {-(2.0 * box.xLeft + box.width), -(2.0 * box.yTop + box.height)};
  rotation_ = 180.0;
}
