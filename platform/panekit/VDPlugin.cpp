// The plug-in object's services and the principal class's panel list.
#include "VDPlugin.h"

#include "CorePDE.h"
#include "Trace.h"

namespace panekit {

// Supplies the plug-in object's shared services and builds the panel the print dialog asks for.
// PDEPanelsForType creates the core view by class name from the bundle given to initWithBundle, so
// that call has to come first. The pane table set on the plug-in is kept as a copy of its rows.
VDPlugin::VDPlugin() = default;
VDPlugin::~VDPlugin() = default;

platform::widgets::Window* VDPlugin::SpWaitingWindow() {
  if (!waitingWindow_) waitingWindow_ = std::make_unique<platform::widgets::Window>();
  return waitingWindow_.get();
}

VDPaneView* VDPlugin::SpGetMainPane() const {
  return session_ && session_->core ? session_->core->pkMainPane() : nullptr;
}

// TableSize is in bytes: 192 gives 6 rows of 32, and 200 is logged and also gives 6. The strings
// and objects the rows point to are not copied and must outlive the table.
void VDPlugin::SpSetPaneTable(const _PaneKindTable* table, size_t TableSize) {
  paneTable_.clear();
  if (!table) return;
  if (TableSize % sizeof(_PaneKindTable) != 0) {
    panelib::panelibLog("panekit: a pane table of " + std::to_string(TableSize) +
                        " bytes is no whole number of rows");
  }
  paneTable_.assign(table, table + TableSize / sizeof(_PaneKindTable));
}

// The first bundle is kept, and a later call does not replace it.
bool VDMainPlugIn::initWithBundle(const std::shared_ptr<platform::bundle::PluginBundle>& bundle) {
  if (!bundle_) bundle_ = bundle;
  return bundle_ != nullptr;
}

std::optional<platform::pdehost::PanelList> VDMainPlugIn::PDEPanelsForType(
    const std::string& type,
    const std::shared_ptr<platform::pdehost::PDEPlugInCallback>& hostInfo) {
  platform::pdehost::PanelList panels;
  if (type != platform::pdehost::kPrintDialogPanelType || !bundle_ || !hostInfo) return panels;
  auto core = std::dynamic_pointer_cast<CorePDE>(bundle_->classes().create(CMCommViewName()));
  if (!core) {
    panelib::panelibLog("panekit: no core view class " + CMCommViewName());
    return panels;
  }
  if (!core->pkSetUp(bundle_, hostInfo, CMPluginName())) return panels;
  panels.push_back(core);
  return panels;
}

}  // namespace panekit
