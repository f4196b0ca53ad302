// The principal class of a bundle with one panel: it keeps the bundle it
// was created with and answers one new panel for every panel list the
// print dialog asks for (none for another type).
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "pdehost/PDEProtocols.h"

namespace platform {
namespace pdehost {

// Panel is made from the callback and the bundle.
template <class Panel>
class OnePanelPlugIn : public PDEPlugIn {
 public:
  bool initWithBundle(const std::shared_ptr<bundle::PluginBundle>& bundle) override {
    if (!bundle_) bundle_ = bundle;
    return true;
  }
  std::optional<PanelList> PDEPanelsForType(
      const std::string& type, const std::shared_ptr<PDEPlugInCallback>& hostInfo) override {
    PanelList panels;
    if (type == kPrintDialogPanelType) panels.push_back(std::make_shared<Panel>(hostInfo, bundle_));
    return panels;
  }

 private:
  std::shared_ptr<bundle::PluginBundle> bundle_;
};

}  // namespace pdehost
}  // namespace platform
