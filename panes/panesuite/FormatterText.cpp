// The formatters' shared pieces.
#include "FormatterText.h"

#include "values/Utf16.h"

namespace panesuite {

// Gives the text-field formatters the newly typed part of an edit and plain conversions between
// text and object values.
std::u16string typedPart(const std::string& partial, platform::widgets::Range proposedSelection,
                         platform::widgets::Range originalSelection) {
  std::u16string units = platform::values::toUtf16(partial);
  size_t start = originalSelection.location;
  // Clamped to the text's length: for "abcd", a start of 1 and a proposed location of 3 give "bc".
  size_t end =
      proposedSelection.location < units.size() ? proposedSelection.location : units.size();
  if (start >= end) return std::u16string();
  return units.substr(start, end - start);
}

std::optional<std::string> textOfObjectValue(const platform::values::ValueRef& object) {
  if (!object || !object->isString()) return std::nullopt;
  return object->text();
}

bool objectValueOfText(platform::values::ValueRef* object, const std::string& text) {
  // A null object skips the assignment, and the answer is still true.
  if (object) *object = platform::values::Value::makeString(text);
  return true;
}

}  // namespace panesuite
