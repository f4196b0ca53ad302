// The alerts of the mono panes: a required field left empty. The texts are
// the bundle's localized strings; a text used as a format gets its
// arguments only where it holds "%@" or "%N$@" ("%%" is a percent sign):
// any other "%" stays as it is, so a translation can never make the pane
// read or write memory.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace panelib {

// The format with its "%@" placeholders filled in order, "%N$@" with the
// N-th argument (from 1); a placeholder without its argument stays as it
// is.
std::string formatLocalizedString(const std::string& format,
                                  const std::vector<std::string>& arguments);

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
