// The quality panels, colour and mono.
#include "QualityPanel.h"

namespace panesuite {

QualityPanelModel::QualityPanelModel(std::shared_ptr<PPDDataStorage> store,
                                     std::shared_ptr<PrinterSettingHandler> handler)
    : PDEModel(std::move(store), std::move(handler)) {}

std::optional<std::string> QualityPanelModel::getPanelName() {
  return groupDisplayName("Quality");
}

QualityPanelController::QualityPanelController(std::shared_ptr<PDEModel> model)
    : PDEController(std::move(model)) {
  _panelKind = "xq.quenby.print.pde.PaneSuite.QualityKind";
  outlet("ibQualityPanelView", &ibQualityPanelView);
}

QualityMonoPanelModel::QualityMonoPanelModel(std::shared_ptr<PPDDataStorage> store,
                                             std::shared_ptr<PrinterSettingHandler> handler)
    : PDEModel(std::move(store), std::move(handler)) {}

std::optional<std::string> QualityMonoPanelModel::getPanelName() {
  return groupDisplayName("Quality");
}

QualityMonoPanelController::QualityMonoPanelController(std::shared_ptr<PDEModel> model)
    : PDEController(std::move(model)) {
  _panelKind = "xq.quenby.print.pde.PaneSuite.QualityMonoKind";
  outlet("_ibQualityMonoPanelView", &_ibQualityMonoPanelView);
}

}  // namespace panesuite
