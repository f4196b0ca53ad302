// The panel of a composed page.
#include "PanelFrameEx.h"

#include "Logger.h"
#include "RendererEngine.h"

// Lays out a column of graphics objects inside the page margins. The constructor computes the
// rectangle through init, and objects are then added in the order they are to appear. draw hands
// each child the settings and the cursor, draws it and takes the cursor back, so the next child
// starts where that one ended.
PanelFrameEx::PanelFrameEx(RendererEngine* engine, Offset margin)
    : Graphics(engine), margin_(margin) {
  graphicsType_ = kGraphicsPanel;
  init();
}

PanelFrameEx::~PanelFrameEx() = default;

int PanelFrameEx::init() {
  PageRect box = parentPageRect_;
  if (engine_) engine_->getPageRect(box);
  parentPageRect_.xLeft = margin_.x;
  parentPageRect_.yTop = margin_.y;
  // The margin comes off both ends: 792 - 2 * 39.6 = 712.8.
  parentPageRect_.height = box.height - 2 * margin_.y;
  parentPageRect_.width = box.width - 2 * margin_.x;
  parentPageRect_.rotation = box.rotation;
  return 0;
}

int PanelFrameEx::addGraphicsObject(Graphics* object) {
  if (object) children_.emplace_back(object);
  return static_cast<int>(children_.size());
}

std::vector<Graphics*> PanelFrameEx::getGraphicsObjects() const {
  std::vector<Graphics*> list;
  for (const auto& child : children_) list.push_back(child.get());
  return list;
}

void PanelFrameEx::draw() {
  Logger log("PanelFrameEx", "draw");
  for (const auto& child : children_) {
    // The values are untyped pointers to the panel's own members, so a child must read each key as
    // the type stored here.
    std::map<int, void*> attributes;
    if (child->getGraphicsType() == kGraphicsParagraph) {
      attributes[kAttrTextDirection] = &textDirection_;
    }
    if (child->getGraphicsType() == kGraphicsParagraph ||
        child->getGraphicsType() == kGraphicsShape) {
      attributes[kAttrFrameSpacing] = &frameSpacing_;
      attributes[kAttrPageRect] = &parentPageRect_;
    }
    child->setAttributes(attributes);
    child->setCurrentOffPos(currentOffPos_);
    child->draw();
    currentOffPos_ = child->getCurrentOffPos();
  }
}
