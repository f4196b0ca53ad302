// The free-text fields' formatter.
#include "StringValueFormatter.h"

#include "PaneSuiteBundle.h"
#include "values/Utf16.h"

namespace panesuite {

StringValueFormatter::StringValueFormatter() = default;

StringValueFormatter::StringValueFormatter(size_t maxCharInput) : _maxCharInput(maxCharInput) {}

void StringValueFormatter::setAlertMsgStyle(platform::widgets::AlertStyle style,
                                            const std::string& alertMsgLocStrKey) {
  _alert = true;
  _alertStyle = style;
  _alertMsgLocStrKey = alertMsgLocStrKey;
}

// The length rule looks at the whole proposed text, the quote rule only at the part just typed.
// With a" in the field, typing b is accepted because the typed part is b alone, so a stored quote
// does not block later edits.
bool StringValueFormatter::isPartialStringValid(const std::string& partial,
                                                platform::widgets::Range proposedSelection,
                                                const std::string&,
                                                platform::widgets::Range originalSelection,
                                                std::string*, std::string*) {
  std::u16string typed = typedPart(partial, proposedSelection, originalSelection);
  if (platform::values::utf16Length(partial) <= _maxCharInput &&
      typed.find_first_of(quoteSymbol) == std::u16string::npos) {
    return true;
  }
  // The alert runs before the refusal is returned. The replacement and error arguments are left
  // untouched, so the answer itself is the only result.
  if (_alert) {
    platform::widgets::Alert alert;
    alert.messageText = localizedString(_alertMsgLocStrKey);
    alert.alertStyle = _alertStyle;
    alert.runModal();
  }
  return false;
}

}  // namespace panesuite
