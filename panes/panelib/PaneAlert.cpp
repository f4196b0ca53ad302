// The mono panes' alerts.
#include "PaneAlert.h"

#include "bundle/LocalizedFormat.h"
#include "bundle/PluginBundle.h"
#include "widgets/Window.h"

namespace panelib {

// Looks up the loaded bundle by identifier, localizes both keys and puts them into the format
// chosen by timing; the caller can hand the result to PaneShowAlert, which blocks until the alert
// is closed.
std::optional<std::string> PaneEmptyAlertText(const std::string& bundleIdentifier,
                                              const std::string& actionKey,
                                              const std::string& itemKey, int timing) {
  auto bundle = platform::bundle::PluginBundle::bundleWithIdentifier(bundleIdentifier);
  if (!bundle) return std::nullopt;
  std::string item = bundle->localizedString(itemKey);
  std::string action = bundle->localizedString(actionKey);
  // The item is passed twice because this format has three arguments; the other takes two, with
  // the action first.
  if (timing)
    return platform::bundle::formatLocalized(bundle->localizedString("EmptyStringAlert"),
                                             {item, action, item});
  return platform::bundle::formatLocalized(bundle->localizedString("EmptyStringAlertOnChange"),
                                           {action, item});
}

void PaneShowAlert(const std::string& text) {
  platform::widgets::Alert alert;
  alert.messageText = text;
  alert.runModal();
}

}  // namespace panelib
