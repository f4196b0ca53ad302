// RendererEngine on PDF files: reads the source PDF and writes the
// destination PDF, placing each source page as a form XObject under the
// current transformation and clip.
//
// Every page is placed as if its crop box started at the origin, and the
// boxes it reports are moved the same way, so the placement rules of the
// calculators hold for boxes anywhere in PDF space.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "OSDetails.h"
#include "PdfContentStream.h"
#include "RendererEngine.h"
#include "TextLayout.h"

class PdfBackend;

class PdfRenderer : public RendererEngine {
 public:
  PdfRenderer();
  ~PdfRenderer() override;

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

  // Strokes the four sides of rect; labels its corners when asked.
  void drawRect(PageRect rect, bool labelCorners);
  // How one column of a paragraph in this direction is set: the alignment
  // (left and right mirrored for right to left), its font when it names
  // one, its underline, and the paragraph's base direction.
  TextStyle engGetTextAttributes(const ColumnText* column, TextAlignment direction) const;

 private:
  bool canDraw() const;
  bool openDestination(const std::string& source, const std::string& destination);
  static int openDestinationFile(const std::string& path);
  void discardDestination();
  // Source page 1's media box, moved with its crop box to the origin.
  bool firstPageMediaBox(PageRect& box) const;

  // A drawn text as a form of the destination, and where its layout's
  // top-left corner and first baseline are in the form's coordinates.
  struct TextForm {
    int form = 0;
    Offset layoutOrigin;
    double baseline = 0.0;
  };
  // The form of this UTF-8 text in this style, drawn once per destination;
  // null when it cannot be drawn.
  const TextForm* textForm(const std::string& utf8, const TextStyle& style);
  // Draws the form with its layout's top-left corner at (x, top).
  void placeTextForm(const TextForm& form, double x, double top);
  TextLayout& textLayout();

  int sourcePageCount_ = 0;
  std::unique_ptr<PdfBackend> backend_;
  PageRect mediaBox_;  // the current page box, swapped while rotated_
  PageRect pageBox_;   // the box the current page is written with
  bool rotated_ = false;
  SysOSType osType_ = OS_UNKNOWN;
  int osMajor_ = 0;
  int osMinor_ = 0;

  std::string destinationPath_;
  int destinationFd_ = -1;
  bool pageOpen_ = false;
  PdfContentStream content_;
  bool alphaSet_ = false;  // a stroke alpha other than 1 was set on the page

  // Text settings of engSetTextMode, for engDrawText; saved and restored
  // with the graphics state.
  struct TextSettings {
    std::string fontName;
    float size = 0.0f;
    float angle = 0.0f;  // radians
    Color color;
  };
  TextSettings text_;
  std::vector<TextSettings> savedText_;
  std::unique_ptr<TextLayout> textLayout_;  // made for the first text
  // By text and every setting of its style.
  std::map<std::string, TextForm> textForms_;
};
