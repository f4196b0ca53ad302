// The colour panel of mono printers: colour mode, the gray correction and,
// for manual gray correction, brightness and contrast levels.
// Its kind and name stand in the panel list; its features and controls
// come later: the model has no feature types yet and the view is empty.
#pragma once
#include <memory>

#include "PDEController.h"
#include "PDEModel.h"
#include "PanelShell.h"

namespace panesuite {

class ColorMonoPanelModel : public PDEModel {
 public:
  ColorMonoPanelModel(std::shared_ptr<PPDDataStorage> store,
                      std::shared_ptr<PrinterSettingHandler> handler);
  // The PPD group "Color".
  std::optional<std::string> getPanelName() override;
};

class ColorMonoPanelController : public PDEController {
 public:
  explicit ColorMonoPanelController(std::shared_ptr<PDEModel> model);

  platform::widgets::View* panelView() override { return shell_.view(); }
  platform::values::ValueRef summaryInfo() override { return shell_.summary(); }

  platform::widgets::Outlet<platform::widgets::View> ibColorMonoPanelView;

 private:
  PanelShell shell_;
};

}  // namespace panesuite
