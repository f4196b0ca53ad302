// RendererEngine on PDF files, through PdfBackend.
#include "PdfRenderer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "ColumnText.h"
#include "ErrorReport.h"
#include "FileIdentity.h"
#include "Logger.h"
#include "MacRoman.h"
#include "PdfBackend.h"
#include "RegularFile.h"
#include "RendererLimits.h"
#include "TextLayout.h"
#include "Utility.h"

namespace {

// The angle as the platform got it: degrees times 22/1260, in single
// precision.
float radiansOf(double degrees) {
  // The factor takes pi as 22/7, so 90 degrees gives about 1.571429 and its cosine is about
  // -0.00063, not 0. Quarter turns therefore leave small nonzero terms in the matrices.
  return static_cast<float>(degrees * 22.0 / 1260.0);
}

// A component is either off or full: 1 and 255 both give 1.0.
double intensity(uint8_t component) {
  return component == 0 ? 0.0 : 1.0;
}

// The size of the platform's default font.
constexpr double kDefaultFontSize = 12.0;

int truncatedInt(double value) {
  if (std::isnan(value)) return 0;
  // Clamped first, because converting a double outside the range of int is undefined. The fraction
  // is cut toward zero: 12.9 gives 12 and -12.9 gives -12.
  return static_cast<int>(std::fmax(INT_MIN, std::fmin(INT_MAX, std::trunc(value))));
}

// A second call undoes the first; engSetCTM and engRestoreState rely on this. The rotation field
// is left alone.
void swapSides(PageRect& box) {
  std::swap(box.xLeft, box.yTop);
  std::swap(box.width, box.height);
}

}  // namespace

// The system version is kept for engDrawParagraphFrame, whose row heights depend on it.
PdfRenderer::PdfRenderer() : backend_(std::make_unique<PdfBackend>()) {
  Utility::getCurrentOSDetails(osType_, osMajor_, osMinor_);
}

PdfRenderer::~PdfRenderer() {
  // A job that was not ended with engEndRender loses its destination file here.
  discardDestination();
}

int PdfRenderer::engGetSourcePageCount() {
  return sourcePageCount_;
}

// The origin is given relative to the crop box: a media box at (0, 0) with a crop box at (10, 20)
// yields (-10, -20). A page or box that cannot be read gives an all-zero rectangle.
PageRect PdfRenderer::engGetSourcePageSize(int page, int box) {
  PageRect rect, crop;
  if (!backend_->sourcePageBox(page, box, rect)) return PageRect();
  if (backend_->sourcePageBox(page, 1, crop)) {
    rect.xLeft -= crop.xLeft;
    rect.yTop -= crop.yTop;
  }
  return rect;
}

// Uses the same crop-relative coordinates in which engRenderPage places a page. The page's
// rotation is dropped, and a box without area counts as a failure.
bool PdfRenderer::firstPageMediaBox(PageRect& box) const {
  PageRect crop;
  if (!backend_->sourcePageBox(1, 0, box) || !backend_->sourcePageBox(1, 1, crop)) return false;
  box.xLeft -= crop.xLeft;
  box.yTop -= crop.yTop;
  box.rotation = 0;
  return box.width > 0.0 && box.height > 0.0;
}

// True means that the source is open and its first page has a usable media box. A destination that
// cannot be opened does not change the result, so page counts and sizes can still be asked for.
bool PdfRenderer::engBeginRender(const std::string& source, const std::string& destination) {
  Logger log("Renderer", "engBeginRender");
  // Ends any earlier job first, removing its unfinished file and closing its source.
  discardDestination();
  switch (backend_->openSource(source)) {
    case PdfBackend::SourceStatus::kOpened:
      break;
    case PdfBackend::SourceStatus::kTreeTooDeep:
      reportError("The page tree of %s is nested more than %d levels deep.", source.c_str(),
                  rendererLimits().maxPageTreeDepth);
      return false;
    case PdfBackend::SourceStatus::kTooManyPages:
      reportError("%s has more than %d pages.", source.c_str(), rendererLimits().maxSourcePages);
      return false;
    case PdfBackend::SourceStatus::kUnreadable:
      log.Log("Exception in opening PDF.");
      return false;
  }
  sourcePageCount_ = backend_->sourcePageCount();
  PageRect first;
  if (!firstPageMediaBox(first)) return false;
  mediaBox_ = first;
  if (openDestination(source, destination)) {
    log.Log("Pdf opened. src=%s dest=%s", source.c_str(), destination.c_str());
  }
  return true;
}

bool PdfRenderer::openDestination(const std::string& source, const std::string& destination) {
  Logger log("Renderer", "openDestination");
  if (destination.empty()) return false;
  // Must precede openDestinationFile, which empties the file and would destroy the source.
  if (isSameFile(source, destination)) {
    log.Log("Destination is the source file; nothing is written: %s", destination.c_str());
    return false;
  }
  int fd = openDestinationFile(destination);
  if (fd < 0) return false;
  if (!backend_->createDestination()) {
    close(fd);
    // The file already exists at this point, so it is removed rather than left empty.
    unlink(destination.c_str());
    return false;
  }
  // Set only once the file and the document both exist; from here on discardDestination owns the
  // descriptor and the file.
  destinationFd_ = fd;
  destinationPath_ = destination;
  return true;
}

// The destination, emptied; -1, with the reason reported, when it cannot be
// created or is not a regular file. Nothing is truncated before the file
// is known to be a regular one.
int PdfRenderer::openDestinationFile(const std::string& path) {
  bool notRegular = false;
  int fd = openRegularFile(path, O_WRONLY | O_CREAT, notRegular);
  if (fd >= 0 && ftruncate(fd, 0) != 0) {
    // close may change errno, so the reason ftruncate gave is kept for the message below.
    int error = errno;
    close(fd);
    fd = -1;
    errno = error;
  }
  if (notRegular) {
    reportError("Not a regular file, so no PDF is written to it: %s", path.c_str());
  } else if (fd < 0) {
    reportError("Unable to create the PDF %s: %s", path.c_str(), std::strerror(errno));
  }
  return fd;
}

// Drops an unfinished destination, so no partial PDF stays behind.
void PdfRenderer::discardDestination() {
  // An open descriptor marks an unfinished file. engEndRender clears it before writing, which is
  // why a finished file survives this call.
  if (destinationFd_ >= 0) {
    close(destinationFd_);
    unlink(destinationPath_.c_str());
  }
  destinationFd_ = -1;
  destinationPath_.clear();
  pageOpen_ = false;
  // The cached ids belong to the destination closed below and would mean nothing in the next one.
  textForms_.clear();
  backend_->closeDestination();
  backend_->closeSource();
  sourcePageCount_ = 0;
}

void PdfRenderer::engEndRender() {
  Logger log("Renderer", "engEndRender");
  // Ends a page still open, or its content would be missing from the file.
  if (pageOpen_) engEndPage();
  if (destinationFd_ >= 0) {
    // writeDestination closes the descriptor, so it is given up first; otherwise
    // discardDestination would close it again and unlink the finished file. A failed write is
    // unlinked here instead.
    int fd = std::exchange(destinationFd_, -1);
    if (!backend_->writeDestination(fd)) {
      reportError("Unable to write the PDF %s.", destinationPath_.c_str());
      unlink(destinationPath_.c_str());
    }
  }
  discardDestination();
}

bool PdfRenderer::canDraw() const {
  return pageOpen_ && backend_->hasDestination();
}

// The argument is ignored: each destination page gets the media box of source page 1. The text
// settings carry over from the page before.
bool PdfRenderer::engBeginPage(int /*page*/) {
  PageRect box;
  if (!backend_->hasSource() || !backend_->hasDestination() || !firstPageMediaBox(box)) {
    return false;
  }
  // Ended before the count below, so that the previous page is included in it.
  if (pageOpen_) engEndPage();
  // With a limit of 100, the 100th page starts at a count of 99 and a 101st is refused. The
  // refusal discards the whole job, including the pages already added.
  if (backend_->destinationPageCount() >= rendererLimits().maxOutputPages) {
    reportError("The job has more than %d pages; nothing is written to %s.",
                rendererLimits().maxOutputPages, destinationPath_.c_str());
    discardDestination();
    return false;
  }
  // pageBox_ keeps the box the page is written with, while engSetCTM may swap the sides of
  // mediaBox_.
  mediaBox_ = pageBox_ = box;
  rotated_ = false;
  content_ = PdfContentStream();
  alphaSet_ = false;
  savedText_.clear();
  backend_->beginPage();
  pageOpen_ = true;
  return true;
}

bool PdfRenderer::engEndPage() {
  if (!backend_->hasSource() || !backend_->hasDestination() || !pageOpen_) return false;
  // Cleared before the page is added, so a page that fails is not tried again by engEndRender.
  pageOpen_ = false;
  rotated_ = false;
  mediaBox_ = pageBox_;
  return backend_->endPage(pageBox_, content_.finish());
}

bool PdfRenderer::engRenderPage(int page) {
  if (!backend_->hasSource() || !backend_->hasDestination()) return false;
  // A page number of 0 or less draws nothing and counts as success.
  if (page <= 0) return true;
  if (!canDraw() || page > sourcePageCount_) return false;
  PageRect crop;
  if (!backend_->sourcePageBox(page, 1, crop)) return false;
  std::string form = backend_->sourcePageForm(page);
  if (form.empty()) {
    // Objects nested too deep end the whole job; any other unreadable page fails only this call.
    if (backend_->resourcesTooDeep()) {
      reportError(
          "Page %d of the PDF nests its objects more than %d levels deep; nothing is "
          "written to %s.",
          page, rendererLimits().maxResourceDepth, destinationPath_.c_str());
      discardDestination();
    }
    return false;
  }
  content_.saveState();
  // Moves the crop box's corner to the origin: a crop box at (10, 20) is shifted by (-10, -20).
  // The surrounding save and restore confine the shift to this form.
  if (crop.xLeft != 0.0 || crop.yTop != 0.0) content_.concat(1, 0, 0, 1, -crop.xLeft, -crop.yTop);
  content_.drawXObject(form);
  content_.restoreState();
  return true;
}

bool PdfRenderer::engSaveState() {
  if (!canDraw()) return false;
  content_.saveState();
  // The text settings live in this class and not in the PDF graphics state, so q alone would not
  // keep them.
  savedText_.push_back(text_);
  return true;
}

bool PdfRenderer::engRestoreState() {
  if (!canDraw()) return false;
  content_.restoreState();
  // A restore without a matching save leaves the text settings as they are and still returns true.
  if (!savedText_.empty()) {
    text_ = savedText_.back();
    savedText_.pop_back();
  }
  // The first restore after a quarter turn gives getPageRect the unturned sides again.
  if (rotated_) {
    swapSides(mediaBox_);
    rotated_ = false;
  }
  return true;
}

void PdfRenderer::engSetCTM(const TransformationMatrix* matrix) {
  if (!matrix || !canDraw()) return;
  // Example with a turn of 90 degrees, factor 2 and offset (10, 20): the point (1, 0) scales to
  // (2, 0), moves to (12, 20) and turns to about (-20, 12). The offset itself is not scaled.
  double angle = radiansOf(matrix->getRotation());
  double c = std::cos(angle), s = std::sin(angle);
  double factor = matrix->getScalingFactor();
  Offset o = matrix->getOffset();
  // Rotate, then translate, then scale: p lands at R(factor * p + offset).
  content_.concat(factor * c, factor * s, -factor * s, factor * c, c * o.x - s * o.y,
                  s * o.x + c * o.y);
  // Only exactly 90 or 270 swaps the sides, so that a 612 by 792 page is then reported as 792 by
  // 612.
  if (matrix->getRotation() == 90.0 || matrix->getRotation() == 270.0) {
    swapSides(mediaBox_);
    rotated_ = true;
  }
}

void PdfRenderer::engSetClipRectPath(PageRect rect) {
  // yTop is passed as the rectangle's y, from which re measures the height upward.
  if (canDraw()) content_.clipRect(rect.xLeft, rect.yTop, rect.width, rect.height);
}

void PdfRenderer::engSetLineParam(Color color, double width) {
  if (!canDraw()) return;
  content_.strokeColor(intensity(color.red), intensity(color.green), intensity(color.blue));
  content_.lineWidth(width);
  // An opaque colour needs a graphics state only after a translucent one. Alpha 0.5 and then 1
  // writes two states; a further 1 writes none.
  if (color.alpha < 1.0f || alphaSet_) {
    std::string state = backend_->strokeAlphaState(color.alpha);
    if (!state.empty()) content_.setGraphicsState(state);
    alphaSet_ = color.alpha < 1.0f;
  }
}

bool PdfRenderer::engDrawLine(Offset from, Offset to) {
  if (!canDraw()) return false;
  content_.moveTo(from.x, from.y);
  content_.lineTo(to.x, to.y);
  content_.stroke();
  return true;
}

bool PdfRenderer::engDrawLineSegments(const std::vector<Offset>& points, unsigned long count) {
  // Caps the count at the points present and drops an odd last one: a count of 5 uses 4 points,
  // giving two lines.
  size_t usable = std::min<size_t>(count, points.size()) / 2 * 2;
  if (!canDraw() || usable == 0) return false;
  for (size_t i = 0; i < usable; i += 2) {
    content_.moveTo(points[i].x, points[i].y);
    content_.lineTo(points[i + 1].x, points[i + 1].y);
  }
  // One stroke paints all the segments, since each moveTo starts a new subpath.
  content_.stroke();
  return true;
}

// Only stores the settings, so it also works with no page open; engDrawText applies them.
void PdfRenderer::engSetTextMode(const std::string& fontName, float size, float angle,
                                 Color color) {
  text_.fontName = fontName;
  text_.size = size;
  text_.angle = radiansOf(angle);
  text_.color = color;
}

TextLayout& PdfRenderer::textLayout() {
  // Created at the first text and then kept, also across jobs.
  if (!textLayout_) textLayout_ = std::make_unique<TextLayout>();
  return *textLayout_;
}

// Returns the cached form for this text and style or draws and imports it, so repeated text is
// embedded once per destination. Failures give null and are not cached.
const PdfRenderer::TextForm* PdfRenderer::textForm(const std::string& utf8,
                                                   const TextStyle& style) {
  char settings[256];
  // %a writes the numbers exactly, so sizes that differ only slightly get different keys. The zero
  // bytes keep font name, settings and text from running together.
  std::snprintf(settings, sizeof settings, "%a %d %d %d %a %d %a %a %a %a", style.size, style.bold,
                style.underline, style.alignment, style.width, style.rightToLeft, style.red,
                style.green, style.blue, style.alpha);
  std::string key = style.fontName + '\0' + settings + '\0' + utf8;
  auto found = textForms_.find(key);
  if (found != textForms_.end()) return &found->second;

  TextDrawing drawing;
  if (!textLayout().draw(utf8, style, drawing)) return nullptr;
  TextForm form;
  form.layoutOrigin = drawing.layoutOrigin;
  form.baseline = drawing.baseline;
  form.form = backend_->formFromPdf(std::move(drawing.pdf));
  if (form.form == 0) return nullptr;
  // The pointer leads into textForms_ and is no longer valid once discardDestination clears it.
  return &textForms_.emplace(key, form).first->second;
}

// The text's first baseline starts at `at`, turned by the text angle
// about that point, as the text matrix of the settings places it.
void PdfRenderer::engDrawText(const std::string& text, Offset at) {
  Logger log("Renderer", "engDrawText");
  if (!canDraw() || text.empty()) return;
  TextStyle style;
  style.fontName = text_.fontName;
  style.size = text_.size;
  style.red = intensity(text_.color.red);
  style.green = intensity(text_.color.green);
  style.blue = intensity(text_.color.blue);
  style.alpha = text_.color.alpha;
  // The incoming text is MacRoman, while the layout takes UTF-8.
  const TextForm* form = textForm(macRomanToUtf8(text), style);
  std::string name = form ? backend_->placeForm(form->form) : std::string();
  if (name.empty()) {
    log.Log("Text not drawn: %s, font %s %f", text.c_str(), text_.fontName.c_str(),
            static_cast<double>(text_.size));
    return;
  }
  double c = std::cos(text_.angle), s = std::sin(text_.angle);
  content_.saveState();
  // The matrix added last acts on the form first: its baseline start is moved to the origin, then
  // turned, then moved to the given point. In the other order the text would not turn about that
  // point.
  content_.concat(c, s, -s, c, at.x, at.y);
  // The baseline is a distance below the layout's origin: with an origin at y 100 and a baseline
  // of 12, the form moves down by 88.
  content_.concat(1, 0, 0, 1, -form->layoutOrigin.x, -(form->layoutOrigin.y - form->baseline));
  content_.drawXObject(name);
  content_.restoreState();
}

// Unlike engDrawText, this aligns the layout's origin, not its baseline, with the given point and
// does not turn it. An origin of (0, 100) placed at (50, 700) gives a shift of (50, 600).
void PdfRenderer::placeTextForm(const TextForm& form, double x, double top) {
  std::string name = backend_->placeForm(form.form);
  if (name.empty()) return;
  content_.saveState();
  content_.concat(1, 0, 0, 1, x - form.layoutOrigin.x, top - form.layoutOrigin.y);
  content_.drawXObject(name);
  content_.restoreState();
}

TextStyle PdfRenderer::engGetTextAttributes(const ColumnText* column,
                                            TextAlignment direction) const {
  TextStyle style;
  if (!column) return style;
  TextAlignment alignment = column->getTextAlignment();
  // Centred and justified text ignores the direction. Right to left mirrors the rest: left becomes
  // right, anything else left. With neither direction given, the text is set left.
  if (alignment == kAlignCenter || alignment == kAlignJustified) {
    style.alignment = alignment;
  } else if (direction == kDirectionLeftToRight) {
    style.alignment = alignment == kAlignRight ? kAlignRight : kAlignLeft;
  } else if (direction == kDirectionRightToLeft) {
    style.alignment = alignment == kAlignLeft ? kAlignRight : kAlignLeft;
  } else {
    style.alignment = kAlignLeft;
  }
  // No name, no size and plain: the default font; an empty name or a size
  // of 0 leave that part to the default.
  style.fontName = column->getFontName();
  style.size = column->getFontSize() > 0 ? column->getFontSize() : kDefaultFontSize;
  style.bold = column->getFontTypeFace() == kTypeFaceBold;
  UnderlineStyle underline = column->getUnderlineStyle();
  // Values outside 1 to 3 mean no underline.
  style.underline = underline >= 1 && underline <= 3 ? underline : 0;
  style.rightToLeft = direction == kDirectionRightToLeft;
  return style;
}

// Each column gets its share of the frame's width, from the left (the
// columns reversed for right to left), its text set inside the share less
// the spacing at its left. The row's top is start.y below the frame's top.
double PdfRenderer::engDrawParagraphFrame(const std::vector<ColumnText*>& columns,
                                          TextAlignment direction, PageRect frame, Offset start,
                                          double spacing) {
  Logger log("Renderer", "engDrawParagraphFrame");
  if (!canDraw()) return 0.0;
  std::vector<ColumnText*> row = columns;
  if (direction == kDirectionRightToLeft) std::reverse(row.begin(), row.end());
  double left = frame.xLeft;
  // y grows upward, so the start is taken off the frame's upper edge: yTop 100, height 50 and
  // start.y 10 give 140.
  double top = frame.yTop + frame.height - start.y;
  double tallest = 0.0;
  for (const ColumnText* column : row) {
    // A null column takes no width, so the next one moves into its place.
    if (!column) continue;
    // In a frame 500 wide, a 40 percent column gets 200; with a spacing of 10 its text is set 190
    // wide, starting 10 in.
    double slice = frame.width * column->getTextWidthInPercent() / 100.0;
    TextStyle style = engGetTextAttributes(column, direction);
    style.width = slice - spacing;
    // Measured at the width it is set in, so a text that wraps once more
    // there is neither cut off nor run into the next row.
    double width = 0.0, needed = 0.0;
    // A share no wider than the spacing is not measured or drawn, but still takes up its width.
    bool fits = style.width > 0.0 && textLayout().measure(column->getText(), style, width, needed);
    // On this system each column counts as 20 taller, even one without text.
    if (osType_ == OS_DARWIN && osMajor_ == 6) needed += 20.0;
    const TextForm* form =
        fits && !column->getText().empty() ? textForm(column->getText(), style) : nullptr;
    if (form) placeTextForm(*form, left + spacing, top);
    // The tallest column sets the row height returned, whether or not its text could be placed.
    tallest = std::max(tallest, needed);
    left += slice;
  }
  return tallest;
}

double PdfRenderer::engDrawShape(PageRect frame, Offset position, PageRect shape,
                                 const std::vector<Offset>& points, unsigned long count) {
  // Works on a copy, so the caller's points stay unchanged.
  std::vector<Offset> placed = points;
  for (Offset& point : placed) {
    // Only y is moved. A point at y 5, with a frame height of 100, position.y 20 and a shape
    // height of 10, lands at 5 + 100 - 20 - 10 + 1 = 76.
    point.y = point.y + frame.height - position.y - shape.height + shape.height / 10.0;
  }
  // The result is a success flag, not a height.
  return engDrawLineSegments(placed, count) ? 1.0 : 0.0;
}

void PdfRenderer::drawOffset(Offset point) {
  // The longest label, with two 11-character numbers, takes 26 characters and the end mark.
  char text[32];
  std::snprintf(text, sizeof text, "(%d, %d)", truncatedInt(point.x), truncatedInt(point.y));
  // Replaces the current text settings, which stay in force for later engDrawText calls.
  engSetTextMode("Arial", 12.0f, 0.0f, Color{255, 0, 0, 0.5f});
  engDrawText(text, point);
}

// Gives the current box, with its sides swapped after a quarter turn. The caller's rotation field
// is not touched.
bool PdfRenderer::getPageRect(PageRect& rect) {
  rect.xLeft = mediaBox_.xLeft;
  rect.yTop = mediaBox_.yTop;
  rect.width = mediaBox_.width;
  rect.height = mediaBox_.height;
  return true;
}

void PdfRenderer::drawRect(PageRect rect, bool labelCorners) {
  Offset corners[4] = {{rect.xLeft, rect.yTop},
                       {rect.xLeft + rect.width, rect.yTop},
                       {rect.xLeft + rect.width, rect.yTop + rect.height},
                       {rect.xLeft, rect.yTop + rect.height}};
  // The remainder closes the outline by joining corner 3 to corner 0.
  for (int i = 0; i < 4; ++i) engDrawLine(corners[i], corners[(i + 1) % 4]);
  if (!labelCorners) return;
  // Labelling goes through drawOffset and so changes the text settings.
  for (const Offset& corner : corners) drawOffset(corner);
}
