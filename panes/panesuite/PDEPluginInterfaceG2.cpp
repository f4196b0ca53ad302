// The plug-in entry and its panel list.
#include "PDEPluginInterfaceG2.h"

#include <exception>

#include "AdvancedLayoutPanel.h"
#include "ColorMonoPanel.h"
#include "ColorPanel.h"
#include "FinishingPanel.h"
#include "LogSettings.h"
#include "PaneSuiteBundle.h"
#include "PaperPanel.h"
#include "PrintAndHoldPanel.h"
#include "QualityPanel.h"
#include "TolverningPanel.h"
#include "TraceLine.h"

namespace panesuite {
namespace {

using Store = std::shared_ptr<PPDDataStorage>;
using Bridge = std::shared_ptr<PrinterSettingHandler>;

// The model first, then its controller; nothing when either cannot be made.
template <class Model, class Controller>
std::shared_ptr<PDEController> makePanel(Store store, Bridge bridge) {
  // Model and controller are both made inside the try, so a std::exception from either constructor
  // becomes a null panel. buildPanelList() drops that null, and one failing panel does not cost
  // the user the others.
  try {
    return std::make_shared<Controller>(
        std::make_shared<Model>(std::move(store), std::move(bridge)));
  } catch (const std::exception& e) {
    traceLine("PDEPluginInterfaceG2: a panel could not be made: %@", e.what());
    return nullptr;
  }
}

}  // namespace

const std::vector<PanelRow>& panelRows() {
  // Built once, on the first call, and kept for the life of the process. The rows hold functions,
  // not panels, so nothing about one queue carries over to the next.
  static const std::vector<PanelRow> rows = {
      {nullptr, makePanel<PaperPanelModel, PaperPanelController>},
      {nullptr, makePanel<FinishingPanelModel, FinishingPanelController>},
      {nullptr,
       [](Store store, Bridge bridge) {
         // Decided when the row is made, from that request's store, so one row fills the quality
         // position with either variant.
         return store->isColorDevice()
                    ? makePanel<QualityPanelModel, QualityPanelController>(store, bridge)
                    : makePanel<QualityMonoPanelModel, QualityMonoPanelController>(store, bridge);
       }},
      {nullptr,
       [](Store store, Bridge bridge) {
         // The same test as in the quality row, so the two panels agree: a PPD with "*ColorDevice:
         // False" gets the mono variant of both.
         return store->isColorDevice()
                    ? makePanel<ColorPanelModel, ColorPanelController>(store, bridge)
                    : makePanel<ColorMonoPanelModel, ColorMonoPanelController>(store, bridge);
       }},
      {nullptr, makePanel<AdvancedLayoutPanelModel, AdvancedLayoutPanelController>},
      {[](const PPDDataStorage& store) { return store.supportPrintAndHold(); },
       makePanel<PrintAndHoldPanelModel, PrintAndHoldPanelController>},
      {[](const PPDDataStorage& store) { return store.supportTolverning(); },
       makePanel<TolverningPanelModel, TolverningPanelController>},
  };
  return rows;
}

platform::pdehost::PanelList buildPanelList(const std::vector<PanelRow>& rows, const Store& store,
                                            const Bridge& bridge) {
  platform::pdehost::PanelList panels;
  for (const auto& row : rows) {
    // A row without a condition has an empty function, which tests false here, so the panel is
    // made. The store must not be null, as the conditions and the colour rows dereference it.
    if (row.offered && !row.offered(*store)) continue;
    // Dropped rows close up the list, so a position is not a row number: without print and hold,
    // job accounting moves from 6 to 5.
    if (std::shared_ptr<PDEController> panel = row.make(store, bridge)) panels.push_back(panel);
  }
  return panels;
}

PDEPluginInterfaceG2::PDEPluginInterfaceG2() = default;

// The members are destroyed after this body, so panels still held in pdes outlive the loop and
// give back their own shares last.
PDEPluginInterfaceG2::~PDEPluginInterfaceG2() {
  traceLine("PDEPluginInterfaceG2::dealloc");
  // One share a request: a dialog that asked twice gives back both, so the
  // log closes and standard error comes back once the last panel is gone.
  for (; _sharesTaken > 0; --_sharesTaken) LogSettings::deleteInstatnce();
}

bool PDEPluginInterfaceG2::initWithBundle(
    const std::shared_ptr<platform::bundle::PluginBundle>& pluginBundle) {
  bundle = pluginBundle;
  setPaneSuiteBundle(pluginBundle);
  return true;
}

std::optional<platform::pdehost::PanelList> PDEPluginInterfaceG2::PDEPanelsForType(
    const std::string& type,
    const std::shared_ptr<platform::pdehost::PDEPlugInCallback>& hostInfo) {
  pdes.clear();
  pdePlugInCallback = hostInfo;
  // The share is counted straight after it is taken and before the store is made, so the
  // destructor returns it even when a later step throws.
  LogSettings::initializeLogger();
  ++_sharesTaken;
  auto store = std::make_shared<PPDDataStorage>(hostInfo);
  auto bridge = std::make_shared<PrinterSettingHandler>(hostInfo);
  // Another type gets a present but empty list, not an absent one, and pdes stays cleared.
  if (type != platform::pdehost::kPrintDialogPanelType) return platform::pdehost::PanelList();
  pdes = buildPanelList(panelRows(), store, bridge);
  return pdes;
}

}  // namespace panesuite
