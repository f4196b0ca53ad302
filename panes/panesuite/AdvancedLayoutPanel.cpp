// The advanced-layout panel.
#include "AdvancedLayoutPanel.h"

namespace panesuite {

AdvancedLayoutPanelModel::AdvancedLayoutPanelModel(std::shared_ptr<PPDDataStorage> store,
                                                   std::shared_ptr<PrinterSettingHandler> handler)
    : PDEModel(std::move(store), std::move(handler)) {}

std::optional<std::string> AdvancedLayoutPanelModel::getPanelName() {
  return groupDisplayName("QNAdvLayout");
}

AdvancedLayoutPanelController::AdvancedLayoutPanelController(std::shared_ptr<PDEModel> model)
    : PDEController(std::move(model)) {
  _panelKind = "xq.quenby.print.pde.PaneSuite.AdvancedLayoutKind";
  outlet("ibAdvancedLayoutPanelView", &ibAdvancedLayoutPanelView);
}

}  // namespace panesuite
