// The formatter of the panels' free-text fields (user name, account
// numbers): a maximum length and no '"' typed or pasted, optionally with an
// alert that tells the user why a keystroke was refused.
#pragma once
#include <string>

#include "TextFormatter.h"
#include "widgets/Window.h"

namespace panesuite {

class StringValueFormatter : public TextFormatter {
 public:
  // init: at most 32 characters, no alert.
  StringValueFormatter();
  // initWithMaxCharInput:
  explicit StringValueFormatter(size_t maxCharInput);

  // Switches the alert on: a refused edit first shows the bundle's text for
  // key in that style.
  void setAlertMsgStyle(platform::widgets::AlertStyle style, const std::string& alertMsgLocStrKey);

  bool isPartialStringValid(const std::string& partial, platform::widgets::Range proposedSelection,
                            const std::string& original, platform::widgets::Range originalSelection,
                            std::string* replacement, std::string* error) override;

 private:
  std::u16string quoteSymbol = u"\"";
  size_t _maxCharInput = 32;
  bool _alert = false;
  platform::widgets::AlertStyle _alertStyle = platform::widgets::AlertStyle::Warning;
  std::string _alertMsgLocStrKey;
};

}  // namespace panesuite
