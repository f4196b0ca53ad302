// The alerts of the mono panes: a required field left empty. The texts are
// the bundle's localized strings, used as formats that take their
// arguments only at "%@" and "%N$@" (bundle/LocalizedFormat.h): any other
// "%" stays as it is, so a translation can never make the pane read or
// write memory.
#pragma once
#include <optional>
#include <string>

namespace panelib {

// The alert text of the bundle with that identifier: at print time
// (timing non-zero) its "EmptyStringAlert" with item, action, item;
// otherwise its "EmptyStringAlertOnChange" with action, item (item and
// action being the localized keys). None when no such bundle is loaded.
std::optional<std::string> PaneEmptyAlertText(const std::string& bundleIdentifier,
                                              const std::string& actionKey,
                                              const std::string& itemKey, int timing);

// A modal alert with the text as its message, the default button and no
// informative text; returns when the user closed it.
void PaneShowAlert(const std::string& text);

}  // namespace panelib
