// The finishing panel.
#include "FinishingPanel.h"

namespace panesuite {

FinishingPanelModel::FinishingPanelModel(std::shared_ptr<PPDDataStorage> store,
                                         std::shared_ptr<PrinterSettingHandler> handler)
    : PDEModel(std::move(store), std::move(handler)) {}

std::optional<std::string> FinishingPanelModel::getPanelName() {
  return groupDisplayName("Finishing");
}

FinishingPanelController::FinishingPanelController(std::shared_ptr<PDEModel> model)
    : PDEController(std::move(model)) {
  _panelKind = "xq.quenby.print.pde.PaneSuite.FinishingKind";
  outlet("ibFinishingPanelView", &ibFinishingPanelView);
}

}  // namespace panesuite
