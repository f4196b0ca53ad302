// The mono colour panel.
#include "ColorMonoPanel.h"

namespace panesuite {

ColorMonoPanelModel::ColorMonoPanelModel(std::shared_ptr<PPDDataStorage> store,
                                         std::shared_ptr<PrinterSettingHandler> handler)
    : PDEModel(std::move(store), std::move(handler)) {}

std::optional<std::string> ColorMonoPanelModel::getPanelName() {
  return groupDisplayName("Color");
}

ColorMonoPanelController::ColorMonoPanelController(std::shared_ptr<PDEModel> model)
    : PDEController(std::move(model)) {
  _panelKind = "xq.quenby.print.pde.PaneSuite.ColorMonoKind";
  outlet("ibColorMonoPanelView", &ibColorMonoPanelView);
}

}  // namespace panesuite
