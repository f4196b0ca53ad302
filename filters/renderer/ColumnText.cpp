// A text column of a paragraph row.
#include "ColumnText.h"

#include <utility>

// Stores one column's text and width share; font changes overlay the defaults, so arguments not
// given keep earlier values.
ColumnText::ColumnText(std::string text, int widthPercent)
    : widthPercent_(widthPercent), text_(std::move(text)) {}

void ColumnText::setFont(TypeFace typeFace, const std::string& name, int size) {
  if (typeFace != 0) typeFace_ = typeFace;
  if (!name.empty()) fontName_ = name;
  if (size > 0) fontSize_ = size;
}
