// Text drawn with pango and cairo onto a PDF page of its own, which the
// engine places on its pages as a form XObject, as it places source pages.
// Fonts are found by fontconfig, PostScript names through the alias table.
// The text is shown as it is: no markup, and no line breaks but those a
// width asks for.
#pragma once
#include <memory>
#include <string>

#include "RendererTypes.h"

struct TextStyle {
  std::string fontName;  // a family or a PostScript name; empty: the default
  double size = 12.0;    // points
  bool bold = false;
  UnderlineStyle underline = 0;          // 0 none, 1 single, 2 thick, 3 double
  TextAlignment alignment = kAlignLeft;  // of the lines within `width`
  double width = 0.0;                    // above 0: lines are broken to fit it; else one line
  // The paragraph's base direction, whatever the text's own: it orders
  // the runs of a line and leaves the alignment as it is.
  bool rightToLeft = false;
  // 0 to 1 each.
  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;
  double alpha = 1.0;
};

// One drawn text: a one-page PDF and where the layout stands on its page.
struct TextDrawing {
  std::string pdf;
  double pageWidth = 0.0;
  double pageHeight = 0.0;
  // The layout's top-left corner in the page's own coordinates (y up).
  Offset layoutOrigin;
  double baseline = 0.0;  // from the layout's top down to its first baseline
  // The room the layout takes: `width` when one was given, and the height
  // of its lines.
  double layoutWidth = 0.0;
  double layoutHeight = 0.0;
};

class TextLayout {
 public:
  TextLayout();
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  // Draws UTF-8 text; an invalid sequence shows as U+FFFD. False when there
  // is nothing to draw or the drawing fails.
  bool draw(const std::string& text, const TextStyle& style, TextDrawing& out);
  // The room the text takes, as draw would lay it out (0 by 0 for no
  // text); false when the style cannot be laid out.
  bool measure(const std::string& text, const TextStyle& style, double& width, double& height);
  // The family fontconfig chooses for a font name.
  std::string matchedFamily(const std::string& fontName, bool bold);

  // Loads fontconfig's configuration once a process. It and cairo's font
  // caches live until the process ends, and are released then, when no
  // layout is left, so a leak check sees only what the program itself
  // lost. Every layout asks for it; so must anything else in the process
  // that draws text with cairo, before it does.
  static void prepareFonts();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
