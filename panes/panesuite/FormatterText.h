// What PaneSuite's two text-field formatters share: the part of an edit the
// user typed or pasted, and the plain-text object values.
#pragma once
#include <optional>
#include <string>

#include "values/Value.h"
#include "widgets/Geometry.h"

namespace panesuite {

// The newly typed part of an edit, in UTF-16 units: the proposed text from
// the start of the selection before the edit to the start of the proposed
// selection (empty for a deletion).
std::u16string typedPart(const std::string& partial, platform::widgets::Range proposedSelection,
                         platform::widgets::Range originalSelection);

// stringForObjectValue: the object when it is a text, else nothing.
std::optional<std::string> textOfObjectValue(const platform::values::ValueRef& object);

// getObjectValue:forString:errorDescription: a copy of the text; true.
bool objectValueOfText(platform::values::ValueRef* object, const std::string& text);

}  // namespace panesuite
