// The arrow of the manual-duplex instruction page: a closed outline of 7
// strokes in a box, pointing up the page (direction 0) or down.
#pragma once
#include <vector>

#include "Graphics.h"

class InstDirectionShape : public Graphics {
 public:
  InstDirectionShape();
  InstDirectionShape(RendererEngine* engine, eDirection direction, PageRect shape);
  ~InstDirectionShape() override = default;

  void draw() override;
  int init() override { return 0; }
  void setAttributes(const std::map<int, void*>& attributes) override;

  // The 14 outline points in `box`, y up from its bottom, mirrored top to
  // bottom unless the shape's own direction is 0.
  void initSrcDstPoints(PageRect box, eDirection direction);
  const std::vector<Offset>& getPoints() const { return points_; }
  int getPointCount() const { return pointCount_; }

 private:
  eDirection direction_ = 0;
  PageRect shapeRect_;  // relative to the start offset
  std::vector<Offset> points_;
  int pointCount_ = 0;
  double frameSpacing_ = 0.0;
};
