// PaneSuite's principal class: the object the print dialog makes when it
// opens for a mono-series queue. For every request for panels it makes one
// PPD data store (which parses the queue's PPD at once) and one
// print-settings bridge, and answers the panels in their order: paper,
// finishing, quality and colour (their colour or mono variants, as the PPD
// says), advanced layout, then print and hold and job accounting where the
// PPD supports them.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PDEController.h"
#include "PPDDataStorage.h"
#include "PrinterSettingHandler.h"
#include "pdehost/PDEProtocols.h"

namespace panesuite {

// A row of the panel list: whether the PPD offers the panel (always when
// not given) and how its model and controller are made; a row that makes
// nothing is left out.
struct PanelRow {
  std::function<bool(const PPDDataStorage&)> offered;
  std::function<std::shared_ptr<PDEController>(std::shared_ptr<PPDDataStorage>,
                                               std::shared_ptr<PrinterSettingHandler>)>
      make;
};

// The seven rows in display order.
const std::vector<PanelRow>& panelRows();

// The panels of the rows, each model made with the shared store and bridge.
platform::pdehost::PanelList buildPanelList(const std::vector<PanelRow>& rows,
                                            const std::shared_ptr<PPDDataStorage>& store,
                                            const std::shared_ptr<PrinterSettingHandler>& bridge);

class PDEPluginInterfaceG2 : public platform::pdehost::PDEPlugIn {
 public:
  PDEPluginInterfaceG2();
  // Gives back every share of the diagnostics switch its requests took.
  ~PDEPluginInterfaceG2() override;

  bool initWithBundle(const std::shared_ptr<platform::bundle::PluginBundle>& bundle) override;
  // Empty for a type other than the print dialog's; the PPD is parsed for
  // every request all the same.
  std::optional<platform::pdehost::PanelList> PDEPanelsForType(
      const std::string& type,
      const std::shared_ptr<platform::pdehost::PDEPlugInCallback>& hostInfo) override;

 private:
  std::shared_ptr<platform::bundle::PluginBundle> bundle;
  platform::pdehost::PanelList pdes;
  std::shared_ptr<platform::pdehost::PDEPlugInCallback> pdePlugInCallback;
  long _sharesTaken = 0;
};

}  // namespace panesuite
