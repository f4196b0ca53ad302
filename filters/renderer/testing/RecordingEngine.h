// A RendererEngine that draws nothing and records every call, with a
// source of chosen pages, for the pipeline and command tests.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "RendererEngine.h"

class RecordingEngine : public RendererEngine {
 public:
  // The source: one box (media and crop alike) per page.
  std::vector<PageRect> sourcePages;
  bool beginResult = true;
  // Every call, in order, as text ("beginPage 1", "renderPage 3",
  // "setCTM 180 -612 -792 1", "setTextMode Arial 100 45 255 0 0 0.5",
  // "paragraph 0 frame 30.6 39.6 712.8 550.8 at 0 39.6 spacing 5
  // [25% a1 f0 Times-Roman 15 u0] To:", ...).
  std::vector<std::string> calls;
  // The points of the last engDrawLineSegments and engDrawShape.
  std::vector<Offset> lastSegments;
  std::vector<Offset> lastShapePoints;
  // What engDrawParagraphFrame answers, as the height of its row.
  double paragraphHeight = 0.0;
  // Shared across engines of one run, when set: the calls of both passes.
  std::vector<std::string>* sharedLog = nullptr;

  // The source pages drawn, in order (0 for a blank).
  std::vector<int> renderedPages() const;
  // How many calls begin with the given text.
  int count(const std::string& prefix) const;

  int engGetSourcePageCount() override;
  PageRect engGetSourcePageSize(int page, int box) override;
  bool engBeginRender(const std::string& source, const std::string& destination) override;
  void engEndRender() override;
  bool engBeginPage(int page) override;
  bool engEndPage() override;
  bool engRenderPage(int page) override;
  bool engSaveState() override;
  bool engRestoreState() override;
  bool engDrawLine(Offset from, Offset to) override;
  bool engDrawLineSegments(const std::vector<Offset>& points, unsigned long count) override;
  void engDrawText(const std::string& text, Offset at) override;
  void engSetTextMode(const std::string& fontName, float size, float angle, Color color) override;
  void engSetCTM(const TransformationMatrix* matrix) override;
  void engSetClipRectPath(PageRect rect) override;
  void engSetLineParam(Color color, double width) override;
  double engDrawParagraphFrame(const std::vector<ColumnText*>& columns, TextAlignment direction,
                               PageRect frame, Offset start, double spacing) override;
  double engDrawShape(PageRect frame, Offset position, PageRect shape,
                      const std::vector<Offset>& points, unsigned long count) override;
  void drawOffset(Offset point) override;
  bool getPageRect(PageRect& rect) override;

 private:
  void record(const std::string& call);
};
