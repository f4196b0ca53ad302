// One column of a paragraph row: its text (UTF-8), its share of the row's
// width and how it is set.
#pragma once
#include <string>

#include "RendererTypes.h"

class ColumnText {
 public:
  ColumnText(std::string text, int widthPercent);

  // Changes the typeface only when it is not 0, the name only when it is
  // not empty and the size only when it is above 0.
  void setFont(TypeFace typeFace, const std::string& name, int size);
  void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
  void setTextWidthInPercent(int percent) { widthPercent_ = percent; }
  void setUnderlineStyle(UnderlineStyle style) { underline_ = style; }

  const std::string& getText() const { return text_; }
  int getTextWidthInPercent() const { return widthPercent_; }
  TextAlignment getTextAlignment() const { return alignment_; }
  int getFontSize() const { return fontSize_; }
  TypeFace getFontTypeFace() const { return typeFace_; }
  const std::string& getFontName() const { return fontName_; }
  UnderlineStyle getUnderlineStyle() const { return underline_; }

 private:
  int widthPercent_;
  std::string text_;
  TypeFace typeFace_ = 0;
  std::string fontName_ = "Times-Roman";
  int fontSize_ = 15;
  TextAlignment alignment_ = kAlignLeft;
  UnderlineStyle underline_ = 0;
};
