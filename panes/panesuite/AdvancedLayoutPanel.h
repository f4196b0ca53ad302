// The advanced-layout panel: a normal, booklet or poster layout with the
// booklet's and the poster's options and the reading order.
// Its kind and name stand in the panel list; its features and controls
// come later: the model has no feature types yet and the view is empty.
#pragma once
#include <memory>

#include "PDEController.h"
#include "PDEModel.h"
#include "PanelShell.h"

namespace panesuite {

class AdvancedLayoutPanelModel : public PDEModel {
 public:
  AdvancedLayoutPanelModel(std::shared_ptr<PPDDataStorage> store,
                           std::shared_ptr<PrinterSettingHandler> handler);
  // The PPD group "QNAdvLayout".
  std::optional<std::string> getPanelName() override;
};

class AdvancedLayoutPanelController : public PDEController {
 public:
  explicit AdvancedLayoutPanelController(std::shared_ptr<PDEModel> model);

  platform::widgets::View* panelView() override { return shell_.view(); }
  platform::values::ValueRef summaryInfo() override { return shell_.summary(); }

  platform::widgets::Outlet<platform::widgets::View> ibAdvancedLayoutPanelView;

 private:
  PanelShell shell_;
};

}  // namespace panesuite
