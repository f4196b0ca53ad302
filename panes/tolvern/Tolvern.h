// The accounting pane's alerts.
#pragma once
#include <optional>
#include <string>

#include "PaneAlert.h"
#include "widgets/Object.h"

class Tolvern_A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26 : public platform::widgets::Object {
 public:
  // Nothing calls it.
  static platform::widgets::ObjectRef BoxNumberZeroValueAlert(const std::string&) {
    return nullptr;
  }
  // The text of the bundle with that identifier (none without one): at
  // print time (LoadTiming non-zero) "EmptyStringAlert" with item, action,
  // item; otherwise "EmptyStringAlertOnChange" with action, item.
  static std::optional<std::string> TolvernEmptyAlert(const std::string& bundleIdentifier,
                                                      const std::string& actionkey,
                                                      const std::string& itemkey, int LoadTiming) {
    return panelib::PaneEmptyAlertText(bundleIdentifier, actionkey, itemkey, LoadTiming);
  }
  static void showAlert(const std::string& text) { panelib::PaneShowAlert(text); }
};
