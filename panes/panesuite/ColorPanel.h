// The colour panel of colour printers: colour mode and saver, the
// correction method with its manual choices, and the printer's or manual
// colour balance and RGB correction levels, on four tabs.
// Its kind and name stand in the panel list; its features and controls
// come later: the model has no feature types yet and the view is empty.
#pragma once
#include <memory>

#include "PDEController.h"
#include "PDEModel.h"
#include "PanelShell.h"

namespace panesuite {

class ColorPanelModel : public PDEModel {
 public:
  ColorPanelModel(std::shared_ptr<PPDDataStorage> store,
                  std::shared_ptr<PrinterSettingHandler> handler);
  // The PPD group "Color".
  std::optional<std::string> getPanelName() override;
};

class ColorPanelController : public PDEController {
 public:
  explicit ColorPanelController(std::shared_ptr<PDEModel> model);

  platform::widgets::View* panelView() override { return shell_.view(); }
  platform::values::ValueRef summaryInfo() override { return shell_.summary(); }

  platform::widgets::Outlet<platform::widgets::View> ibColorPanelView;

 private:
  PanelShell shell_;
};

}  // namespace panesuite
