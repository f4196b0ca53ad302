// The secure-print pane's alerts.
#pragma once
#include <optional>
#include <string>

#include "PaneAlert.h"
#include "widgets/Object.h"

class SecurityUtil_3D8B6F40_A1E9_47C2_B5D3_9F26E07A1C84 : public platform::widgets::Object {
 public:
  // Nothing calls it.
  static platform::widgets::ObjectRef BoxNumberZeroValueAlert(const std::string&) {
    return nullptr;
  }
  // As the accounting pane's: "EmptyStringAlert" (item, action, item) at
  // print time (LoadTiming non-zero), else "EmptyStringAlertOnChange"
  // (action, item); none without the bundle.
  static std::optional<std::string> SecurityEmptyAlert(const std::string& bundleIdentifier,
                                                       const std::string& actionkey,
                                                       const std::string& itemkey, int LoadTiming) {
    return panelib::PaneEmptyAlertText(bundleIdentifier, actionkey, itemkey, LoadTiming);
  }
  static void showAlert(const std::string& text) { panelib::PaneShowAlert(text); }
};
