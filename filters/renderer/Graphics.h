// The base of the layout objects of the pages renderer composes itself (the
// fax cover, the manual-duplex instruction page): a panel stacks its
// children from the top of the page down, each child starting where the
// previous one left the layout cursor. Positions run from the top of the
// parent rectangle down; the engine turns them into page coordinates.
#pragma once
#include <map>

#include "RendererTypes.h"

class RendererEngine;

// Kinds of layout object.
inline constexpr int kGraphicsPanel = 0;
inline constexpr int kGraphicsParagraph = 1;
inline constexpr int kGraphicsShape = 2;

// Keys of the settings a panel hands its children, each a pointer into the
// panel: the text direction (TextAlignment), the frame spacing (double),
// the panel's page rectangle (PageRect).
inline constexpr int kAttrTextDirection = 0;
inline constexpr int kAttrFrameSpacing = 1;
inline constexpr int kAttrPageRect = 2;

class Graphics {
 public:
  Graphics() = default;
  explicit Graphics(RendererEngine* engine) : engine_(engine) {}
  virtual ~Graphics() = default;
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  virtual void draw() = 0;
  virtual int init() { return 0; }
  // Copies the settings it uses; an empty map changes nothing.
  virtual void setAttributes(const std::map<int, void*>& attributes) = 0;

  Offset getStartOffset() const { return startOffset_; }
  void setStartOffset(Offset offset) { startOffset_ = offset; }
  Offset getCurrentOffPos() const { return currentOffPos_; }
  void setCurrentOffPos(Offset position) { currentOffPos_ = position; }
  void setRendererEngine(RendererEngine* engine) { engine_ = engine; }
  int getGraphicsType() const { return graphicsType_; }
  PageRect getParentPageRect() const { return parentPageRect_; }
  void setParentPageRect(PageRect rect) { parentPageRect_ = rect; }

 protected:
  RendererEngine* engine_ = nullptr;  // lent
  int graphicsType_ = kGraphicsPanel;
  Offset startOffset_;
  Offset currentOffPos_;  // the layout cursor, y down from the top
  PageRect parentPageRect_;
};
