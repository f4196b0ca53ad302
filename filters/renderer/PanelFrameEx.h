// A panel: the page inside its margins, holding a column of layout objects
// that it draws from the top down, one after the other.
#pragma once
#include <memory>
#include <vector>

#include "Graphics.h"

class PanelFrameEx : public Graphics {
 public:
  PanelFrameEx(RendererEngine* engine, Offset margin);
  ~PanelFrameEx() override;

  void draw() override;
  // The parent rectangle again, from the engine's current page box.
  int init() override;
  void setAttributes(const std::map<int, void*>& /*attributes*/) override {}

  // Takes ownership; returns the number of children.
  int addGraphicsObject(Graphics* object);
  std::vector<Graphics*> getGraphicsObjects() const;
  Offset getMargin() const { return margin_; }
  // 0 left to right, 1 right to left.
  void setTextDirection(TextAlignment direction) { textDirection_ = direction; }
  TextAlignment getTextDirection() const { return textDirection_; }
  void setFrameSpacing(double spacing) { frameSpacing_ = spacing; }
  double getFrameSpacing() const { return frameSpacing_; }

 private:
  Offset margin_;
  TextAlignment textDirection_ = kDirectionLeftToRight;
  double frameSpacing_ = 5.0;  // below each paragraph and shape
  std::vector<std::unique_ptr<Graphics>> children_;
};
