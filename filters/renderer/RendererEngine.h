// The drawing interface every renderer command draws through: source pages
// under a transformation and clip, lines, shapes and text on the pages of
// the destination PDF. One engine serves one pass.
#pragma once
#include <string>
#include <vector>

#include "RendererTypes.h"
#include "TransformationMatrix.h"

class ColumnText;

class RendererEngine {
 public:
  virtual ~RendererEngine() = default;

  virtual int engGetSourcePageCount() = 0;
  // box: 0 media, 1 crop, 2 bleed, 3 trim, 4 art; all zero for no such page.
  virtual PageRect engGetSourcePageSize(int page, int box) = 0;
  virtual bool engBeginRender(const std::string& source, const std::string& destination) = 0;
  virtual void engEndRender() = 0;
  virtual bool engBeginPage(int page) = 0;
  virtual bool engEndPage() = 0;
  virtual bool engRenderPage(int page) = 0;
  virtual bool engSaveState() = 0;
  virtual bool engRestoreState() = 0;
  virtual bool engDrawLine(Offset from, Offset to) = 0;
  // Strokes count / 2 separate segments, each from an even-numbered point
  // to the next one.
  virtual bool engDrawLineSegments(const std::vector<Offset>& points, unsigned long count) = 0;
  virtual void engDrawText(const std::string& text, Offset at) = 0;
  virtual void engSetTextMode(const std::string& fontName, float size, float angle,
                              Color color) = 0;
  virtual void engSetCTM(const TransformationMatrix* matrix) = 0;
  virtual void engSetClipRectPath(PageRect rect) = 0;
  virtual void engSetLineParam(Color color, double width) = 0;
  // Draws a row of text columns; returns the height of the tallest.
  virtual double engDrawParagraphFrame(const std::vector<ColumnText*>& columns,
                                       TextAlignment direction, PageRect frame, Offset start,
                                       double spacing) = 0;
  virtual double engDrawShape(PageRect frame, Offset position, PageRect shape,
                              const std::vector<Offset>& points, unsigned long count) = 0;
  virtual void drawOffset(Offset point) = 0;
  virtual bool getPageRect(PageRect& rect) = 0;
};
