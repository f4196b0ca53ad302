// The colour panel.
#include "ColorPanel.h"

namespace panesuite {

ColorPanelModel::ColorPanelModel(std::shared_ptr<PPDDataStorage> store,
                                 std::shared_ptr<PrinterSettingHandler> handler)
    : PDEModel(std::move(store), std::move(handler)) {}

std::optional<std::string> ColorPanelModel::getPanelName() {
  return groupDisplayName("Color");
}

ColorPanelController::ColorPanelController(std::shared_ptr<PDEModel> model)
    : PDEController(std::move(model)) {
  _panelKind = "xq.quenby.print.pde.PaneSuite.ColorPanelKind";
  outlet("ibColorPanelView", &ibColorPanelView);
}

}  // namespace panesuite
