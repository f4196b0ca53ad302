// The formatter of the digits-only field (the print-and-hold PIN): at most
// four characters, and only the digits "0" to "9" typed or pasted. The
// finishing filter writes the PIN into the printer's hold command, and a
// printer keypad has no other digits, so Arabic-Indic or full-width digits
// are refused too.
#pragma once
#include <string>

#include "TextFormatter.h"

namespace panesuite {

class IntegerValueFormatter : public TextFormatter {
 public:
  bool isPartialStringValid(const std::string& partial, platform::widgets::Range proposedSelection,
                            const std::string& original, platform::widgets::Range originalSelection,
                            std::string* replacement, std::string* error) override;
};

}  // namespace panesuite
