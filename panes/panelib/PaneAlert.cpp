// The mono panes' alerts.
#include "PaneAlert.h"

#include "bundle/PluginBundle.h"
#include "widgets/Window.h"

namespace panelib {
namespace {

// "%@" or "%N$@" at text[at] (a '%'): the argument's index from 0 (-1 for
// the next one) and the placeholder's length; false for anything else.
bool placeholderAt(const std::string& text, size_t at, long* index, size_t* length) {
  if (at + 1 < text.size() && text[at + 1] == '@') {
    *index = -1;
    *length = 2;
    return true;
  }
  size_t i = at + 1;
  long n = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && n < 1000) {
    n = n * 10 + (text[i++] - '0');
  }
  if (i == at + 1 || n == 0 || i + 1 >= text.size() || text[i] != '$' || text[i + 1] != '@') {
    return false;
  }
  *index = n - 1;
  *length = i + 2 - at;
  return true;
}

}  // namespace

std::string formatLocalizedString(const std::string& format,
                                  const std::vector<std::string>& arguments) {
  std::string out;
  size_t next = 0;
  for (size_t at = 0; at < format.size(); ++at) {
    if (format[at] != '%') {
      out += format[at];
      continue;
    }
    long index = 0;
    size_t length = 0;
    if (at + 1 < format.size() && format[at + 1] == '%') {
      out += '%';
      ++at;
    } else if (placeholderAt(format, at, &index, &length)) {
      size_t arg = index < 0 ? next++ : static_cast<size_t>(index);
      out += arg < arguments.size() ? arguments[arg] : format.substr(at, length);
      at += length - 1;
    } else {
      out += '%';
    }
  }
  return out;
}

std::optional<std::string> PaneEmptyAlertText(const std::string& bundleIdentifier,
                                              const std::string& actionKey,
                                              const std::string& itemKey, int timing) {
  auto bundle = platform::bundle::PluginBundle::bundleWithIdentifier(bundleIdentifier);
  if (!bundle) return std::nullopt;
  std::string item = bundle->localizedString(itemKey);
  std::string action = bundle->localizedString(actionKey);
  if (timing)
    return formatLocalizedString(bundle->localizedString("EmptyStringAlert"), {item, action, item});
  return formatLocalizedString(bundle->localizedString("EmptyStringAlertOnChange"), {action, item});
}

void PaneShowAlert(const std::string& text) {
  platform::widgets::Alert alert;
  alert.messageText = text;
  alert.runModal();
}

}  // namespace panelib
