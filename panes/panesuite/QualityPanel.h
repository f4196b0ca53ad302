// The quality panels: resolution, the line or halftone setting and the
// toner darkness (the printer's setting or a level on a slider); the mono
// variant adds pixel boost. The colour variant serves a PPD of a colour
// device, the mono one a PPD whose "ColorDevice" is "False".
// Its kind and name stand in the panel list; its features and controls
// come later: the model has no feature types yet and the view is empty.
#pragma once
#include <memory>

#include "PDEController.h"
#include "PDEModel.h"
#include "PanelShell.h"

namespace panesuite {

class QualityPanelModel : public PDEModel {
 public:
  QualityPanelModel(std::shared_ptr<PPDDataStorage> store,
                    std::shared_ptr<PrinterSettingHandler> handler);
  // The PPD group "Quality".
  std::optional<std::string> getPanelName() override;
};

class QualityPanelController : public PDEController {
 public:
  explicit QualityPanelController(std::shared_ptr<PDEModel> model);

  platform::widgets::View* panelView() override { return shell_.view(); }
  platform::values::ValueRef summaryInfo() override { return shell_.summary(); }

  platform::widgets::Outlet<platform::widgets::View> ibQualityPanelView;

 private:
  PanelShell shell_;
};

class QualityMonoPanelModel : public PDEModel {
 public:
  QualityMonoPanelModel(std::shared_ptr<PPDDataStorage> store,
                        std::shared_ptr<PrinterSettingHandler> handler);
  // The PPD group "Quality".
  std::optional<std::string> getPanelName() override;
};

class QualityMonoPanelController : public PDEController {
 public:
  explicit QualityMonoPanelController(std::shared_ptr<PDEModel> model);

  platform::widgets::View* panelView() override { return shell_.view(); }
  platform::values::ValueRef summaryInfo() override { return shell_.summary(); }

  platform::widgets::Outlet<platform::widgets::View> _ibQualityMonoPanelView;

 private:
  PanelShell shell_;
};

}  // namespace panesuite
