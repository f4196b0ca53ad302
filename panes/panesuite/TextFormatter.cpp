// The formatters' shared pieces.
#include "TextFormatter.h"

#include "values/Utf16.h"

namespace panesuite {

std::optional<std::string> TextFormatter::stringForObjectValue(
    const platform::values::ValueRef& object) const {
  if (!object || !object->isString()) return std::nullopt;
  return object->text();
}

bool TextFormatter::getObjectValue(platform::values::ValueRef* object, const std::string& forString,
                                   std::string*) const {
  // A null object pointer is accepted and the call still succeeds.
  if (object) *object = platform::values::Value::makeString(forString);
  return true;
}

// With "ab" and the caret at 2, pasting "cd" proposes "abcd" with the caret at 4, so the result is
// the 2 units from 2, "cd". A caret beyond the text is cut back to its length. After a backspace
// the proposed caret is not past the old start, so nothing counts as typed.
std::u16string TextFormatter::typedPart(const std::string& partial,
                                        platform::widgets::Range proposedSelection,
                                        platform::widgets::Range originalSelection) {
  std::u16string units = platform::values::toUtf16(partial);
  size_t start = originalSelection.location;
  size_t end =
      proposedSelection.location < units.size() ? proposedSelection.location : units.size();
  if (start >= end) return std::u16string();
  return units.substr(start, end - start);
}

}  // namespace panesuite
