// The instruction page's arrow.
#include "InstDirectionShape.h"

#include "Logger.h"
#include "RendererEngine.h"

namespace {

// Each stroke from (x, y) to (x, y), in percent of the box, y up from its
// bottom: a shaft 20 % wide up to 60 % of the height, a head from 20 % to
// 80 % of the width, its tip at (50, 90).
constexpr double kStrokes[7][4] = {
    {40, 10, 40, 60}, {40, 60, 20, 60}, {20, 60, 50, 90}, {50, 90, 80, 60},
    {80, 60, 60, 60}, {60, 60, 60, 10}, {60, 10, 40, 10},
};

}  // namespace

InstDirectionShape::InstDirectionShape() {
  graphicsType_ = kGraphicsShape;
}

InstDirectionShape::InstDirectionShape(RendererEngine* engine, eDirection direction, PageRect shape)
    : Graphics(engine), direction_(direction), shapeRect_(shape) {
  graphicsType_ = kGraphicsShape;
}

void InstDirectionShape::setAttributes(const std::map<int, void*>& attributes) {
  for (const auto& [key, value] : attributes) {
    if (!value) continue;
    if (key == kAttrFrameSpacing) frameSpacing_ = *static_cast<double*>(value);
    if (key == kAttrPageRect) parentPageRect_ = *static_cast<PageRect*>(value);
  }
}

// The mirroring follows the shape's own direction; draw passes the same.
void InstDirectionShape::initSrcDstPoints(PageRect box, eDirection /*direction*/) {
  points_.clear();
  pointCount_ = 0;
  for (const auto& stroke : kStrokes) {
    for (int end = 0; end < 2; ++end) {
      double px = stroke[2 * end], py = stroke[2 * end + 1];
      if (direction_ != 0) py = 100 - py;
      points_.push_back({box.xLeft + px * box.width / 100, box.yTop + py * box.height / 100});
    }
    pointCount_ += 2;
  }
}

void InstDirectionShape::draw() {
  Logger log("InstDirectionShape", "draw");
  if (!engine_) return;
  PageRect box;
  box.xLeft = startOffset_.x + shapeRect_.xLeft;
  box.yTop = startOffset_.y + shapeRect_.yTop;
  box.height = shapeRect_.height;
  box.width = shapeRect_.width;
  initSrcDstPoints(box, direction_);
  engine_->engDrawShape(parentPageRect_, currentOffPos_, box, points_,
                        static_cast<unsigned long>(pointCount_));
  currentOffPos_.y += startOffset_.y + shapeRect_.yTop + shapeRect_.height + frameSpacing_;
}
