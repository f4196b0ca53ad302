// Offset, scaling factor and rotation with which a source page is placed on
// an output page (applied by RendererEngine::engSetCTM).
#pragma once
#include "RendererTypes.h"

class TransformationMatrix {
 public:
  TransformationMatrix() = default;

  Offset getOffset() const { return offset_; }
  double getScalingFactor() const { return scalingFactor_; }
  double getRotation() const { return rotation_; }
  void setOffset(Offset offset) { offset_ = offset; }
  void setScalingFactor(double factor) { scalingFactor_ = factor; }
  void setRotation(double degrees) { rotation_ = degrees; }

  // Back to offset (0, 0), factor 1, rotation 0; always true.
  bool clearMatrix();

  // Turns a page by 180 degrees about the centre of its box: factor 1,
  // rotation 180, offset (-(2 xLeft + width), -(2 yTop + height)). For a box
  // at the origin that is the offset (xLeft - width, yTop - height).
  void setHalfTurn(const PageRect& box);

 private:
  Offset offset_;
  double scalingFactor_ = 1.0;
  double rotation_ = 0.0;
};
