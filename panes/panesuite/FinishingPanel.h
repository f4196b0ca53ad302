// The finishing panel: separator pages and their source, output bin, and
// offset, staple, hole punch and fold gated by the finishers the printer
// has installed.
// Its kind and name stand in the panel list; its features and controls
// come later: the model has no feature types yet and the view is empty.
#pragma once
#include <memory>

#include "PDEController.h"
#include "PDEModel.h"
#include "PanelShell.h"

namespace panesuite {

class FinishingPanelModel : public PDEModel {
 public:
  FinishingPanelModel(std::shared_ptr<PPDDataStorage> store,
                      std::shared_ptr<PrinterSettingHandler> handler);
  // The PPD group "Finishing".
  std::optional<std::string> getPanelName() override;
};

class FinishingPanelController : public PDEController {
 public:
  explicit FinishingPanelController(std::shared_ptr<PDEModel> model);

  platform::widgets::View* panelView() override { return shell_.view(); }
  platform::values::ValueRef summaryInfo() override { return shell_.summary(); }

  platform::widgets::Outlet<platform::widgets::View> ibFinishingPanelView;

 private:
  PanelShell shell_;
};

}  // namespace panesuite
