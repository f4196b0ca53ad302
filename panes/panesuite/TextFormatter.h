// What PaneSuite's two text-field formatters share: the part of an edit the
// user typed or pasted, and object values that are the texts themselves.
#pragma once
#include <optional>
#include <string>

#include "values/Value.h"
#include "widgets/TextField.h"

namespace panesuite {

class TextFormatter : public platform::widgets::Formatter {
 public:
  // stringForObjectValue: the object when it is a text, else nothing.
  std::optional<std::string> stringForObjectValue(const platform::values::ValueRef& object) const;
  // getObjectValue:forString:errorDescription: a copy of the text; YES.
  bool getObjectValue(platform::values::ValueRef* object, const std::string& forString,
                      std::string* errorDescription) const;

 protected:
  // The newly typed part of an edit, in UTF-16 units: the proposed text
  // from the start of the selection before the edit to the start of the
  // proposed selection (empty for a deletion).
  static std::u16string typedPart(const std::string& partial,
                                  platform::widgets::Range proposedSelection,
                                  platform::widgets::Range originalSelection);
};

}  // namespace panesuite
