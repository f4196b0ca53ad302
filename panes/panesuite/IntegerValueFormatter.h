// The formatter of the digits-only field (the print-and-hold PIN): at most
// four characters, and only the digits "0" to "9" typed or pasted. The
// finishing filter writes the PIN into the printer's hold command, and a
// printer keypad has no other digits, so Arabic-Indic or full-width digits
// are refused too.
#pragma once
#include <optional>
#include <string>

#include "values/Value.h"
#include "widgets/TextField.h"

namespace panesuite {

class IntegerValueFormatter : public platform::widgets::Formatter {
 public:
  bool isPartialStringValid(const std::string& partial, platform::widgets::Range proposedSelection,
                            const std::string& original, platform::widgets::Range originalSelection,
                            std::string* replacement, std::string* error) override;
  std::optional<std::string> stringForObjectValue(const platform::values::ValueRef& object) const;
  bool getObjectValue(platform::values::ValueRef* object, const std::string& forString,
                      std::string* errorDescription) const;
};

}  // namespace panesuite
