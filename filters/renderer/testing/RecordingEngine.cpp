// A recording RendererEngine for renderer's tests.
#include "RecordingEngine.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "ColumnText.h"

namespace {

// Takes the place of a drawing engine in tests. The drawing calls are turned into one line of text
// each and go through record into calls, which tests then compare or count by prefix. Page boxes
// come from sourcePages, and results are fixed or preset by the test. The texts are compared
// exactly, so a change of wording, order of numbers or format here breaks the tests that expect
// them.
__attribute__((format(printf, 1, 2))) std::string format(const char* fmt, ...) {
  // vsnprintf cuts the result at 127 characters; texts of free length are therefore joined on by
  // the callers.
  char text[128];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  return text;
}

}  // namespace

void RecordingEngine::record(const std::string& call) {
  calls.push_back(call);
  // The shared log is lent and must outlive the engine; engines writing to the same one leave
  // their calls in the order they were made.
  if (sharedLog) sharedLog->push_back(call);
}

std::vector<int> RecordingEngine::renderedPages() const {
  std::vector<int> pages;
  for (const std::string& call : calls) {
    // rfind from position 0 tests for a prefix only. The 11 skips "renderPage ", so "renderPage 3"
    // gives 3.
    if (call.rfind("renderPage ", 0) == 0) pages.push_back(std::atoi(call.c_str() + 11));
  }
  return pages;
}

int RecordingEngine::count(const std::string& prefix) const {
  int n = 0;
  for (const std::string& call : calls) n += call.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

// Leaves no record, so asking for the count does not disturb an expected sequence.
int RecordingEngine::engGetSourcePageCount() {
  return static_cast<int>(sourcePages.size());
}

PageRect RecordingEngine::engGetSourcePageSize(int page, int box) {
  // Recorded before the range check, so a request for a page that does not exist shows up too. The
  // box number is only logged, not used to choose.
  record("pageSize " + std::to_string(page) + " " + std::to_string(box));
  if (page < 1 || static_cast<size_t>(page) > sourcePages.size()) return PageRect();
  return sourcePages[static_cast<size_t>(page) - 1];
}

bool RecordingEngine::engBeginRender(const std::string& source, const std::string& destination) {
  record("beginRender " + source + " " + destination);
  // False lets a test play a render that cannot begin; the attempt is in the log either way.
  return beginResult;
}

void RecordingEngine::engEndRender() {
  record("endRender");
}

bool RecordingEngine::engBeginPage(int page) {
  record("beginPage " + std::to_string(page));
  return true;
}

bool RecordingEngine::engEndPage() {
  record("endPage");
  return true;
}

bool RecordingEngine::engRenderPage(int page) {
  record("renderPage " + std::to_string(page));
  return true;
}

bool RecordingEngine::engSaveState() {
  record("saveState");
  return true;
}

bool RecordingEngine::engRestoreState() {
  record("restoreState");
  return true;
}

bool RecordingEngine::engDrawLine(Offset from, Offset to) {
  record(format("drawLine %g %g %g %g", from.x, from.y, to.x, to.y));
  return true;
}

bool RecordingEngine::engDrawLineSegments(const std::vector<Offset>& points, unsigned long count) {
  lastSegments = points;
  // The length of the list and the count passed are logged side by side, so a mismatch can be
  // seen.
  record("drawLineSegments " + std::to_string(points.size()) + " " + std::to_string(count));
  return true;
}

void RecordingEngine::engDrawText(const std::string& text, Offset at) {
  record("drawText " + text + format(" %g %g", at.x, at.y));
}

void RecordingEngine::engSetTextMode(const std::string& fontName, float size, float angle,
                                     Color color) {
  record("setTextMode " + fontName +
         format(" %g %g %d %d %d %g", static_cast<double>(size), static_cast<double>(angle),
                color.red, color.green, color.blue, static_cast<double>(color.alpha)));
}

void RecordingEngine::engSetCTM(const TransformationMatrix* matrix) {
  // A null matrix gets a text of its own instead of being read.
  if (!matrix) {
    record("setCTM null");
    return;
  }
  // %g drops needless decimals: a half turn shifted by -612 and -792 at scale 1 reads "setCTM 180
  // -612 -792 1".
  record(format("setCTM %g %g %g %g", matrix->getRotation(), matrix->getOffset().x,
                matrix->getOffset().y, matrix->getScalingFactor()));
}

void RecordingEngine::engSetClipRectPath(PageRect rect) {
  record(format("clip %g %g %g %g", rect.xLeft, rect.yTop, rect.width, rect.height));
}

// The colour is left out of the text, so tests cannot tell two colours apart here.
void RecordingEngine::engSetLineParam(Color /*color*/, double width) {
  record(format("lineParam %g", width));
}

double RecordingEngine::engDrawParagraphFrame(const std::vector<ColumnText*>& columns,
                                              TextAlignment direction, PageRect frame, Offset start,
                                              double spacing) {
  // Height comes before width here and in engDrawShape, the reverse of the clip text.
  std::string call =
      format("paragraph %d frame %g %g %g %g at %g %g spacing %g", direction, frame.xLeft,
             frame.yTop, frame.height, frame.width, start.x, start.y, spacing);
  for (const ColumnText* column : columns) {
    // Each column adds its settings in brackets and then its text, as in " [25% a1 f0 Times-Roman
    // 15 u0] To:".
    call +=
        format(" [%d%% a%d f%d %s %d u%d] ", column->getTextWidthInPercent(),
               column->getTextAlignment(), column->getFontTypeFace(), column->getFontName().c_str(),
               column->getFontSize(), column->getUnderlineStyle()) +
        column->getText();
  }
  record(call);
  return paragraphHeight;
}

double RecordingEngine::engDrawShape(PageRect frame, Offset position, PageRect shape,
                                     const std::vector<Offset>& points, unsigned long count) {
  lastShapePoints = points;
  record(format("shape frame %g %g %g %g at %g %g box %g %g %g %g", frame.xLeft, frame.yTop,
                frame.height, frame.width, position.x, position.y, shape.xLeft, shape.yTop,
                shape.height, shape.width) +
         " points " + std::to_string(points.size()) + " " + std::to_string(count));
  // Always 1.0, whatever the shape, while a paragraph's height can be preset.
  return 1.0;
}

void RecordingEngine::drawOffset(Offset point) {
  record(format("drawOffset %g %g", point.x, point.y));
}

bool RecordingEngine::getPageRect(PageRect& rect) {
  // Without source pages rect keeps the caller's values, and the answer is still true.
  if (!sourcePages.empty()) rect = sourcePages.front();
  return true;
}
