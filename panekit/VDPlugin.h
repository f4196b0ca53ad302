// The two plug-in objects of a colour bundle. The bundle's principal class
// derives VDMainPlugIn and names the plug-in object's class and the core
// view's class; the plug-in object derives VDPlugin: it keeps the context
// block that every pane and dialog shares, hands panekit its pane table and
// answers the plug-in's questions (its keys, whether to print).
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PKTableShapes.h"
#include "VDSession.h"
#include "pdehost/PDEProtocols.h"
#include "widgets/Window.h"

namespace panekit {

class VDPaneView;

class VDPlugin : public platform::widgets::Object {
 public:
  VDPlugin();
  ~VDPlugin() override;

  // Hooks (CorePDE.h gives their order).
  // The address of the context block panekit hands every pane's, dialog's
  // and view's CMInitialize: (none: they get none).
  virtual void* CMInitialize() { return nullptr; }
  // Builds the pane table from the outlets and hands it to SpSetPaneTable.
  virtual void CMDefinePaneKind() {}
  // A new array of the PPD keys the plug-in handles; none for none.
  virtual ValueRef CMSupportedPPDOptionKeys() { return nullptr; }
  // NO stops the job.
  virtual bool CMShouldPrint() { return true; }
  virtual void CMTerminate() {}
  virtual void CMReleasePluginOutlet() {}
  virtual bool CMDoCleanJobticketAndPlist() { return true; }
  virtual std::string CMPanelKind() { return std::string(); }
  // The plug-in's name: also its section of the model list.
  virtual std::string CMPluginName() { return std::string(); }
  // The plug-in's interface file, which makes the pane table's objects.
  virtual std::string CMNibName() { return std::string(); }

  // Services.
  VDSession SpVDSession() const { return session_; }
  platform::widgets::Window* SpWaitingWindow();
  // The live main pane (none before the panes are made).
  VDPaneView* SpGetMainPane() const;
  // The pane table; TableSize is its length in bytes (rows of 32 bytes).
  void SpSetPaneTable(const _PaneKindTable* table, size_t TableSize);

  void pkAttach(VDSession session) { session_ = session; }
  const std::vector<_PaneKindTable>& pkPaneTable() const { return paneTable_; }

 private:
  VDSession session_ = nullptr;
  std::vector<_PaneKindTable> paneTable_;
  std::unique_ptr<platform::widgets::Window> waitingWindow_;
};

// The principal class: its PDEPanelsForType answers one panel, the core
// view, which runs the plug-in.
class VDMainPlugIn : public platform::pdehost::PDEPlugIn {
 public:
  // The class names of the plug-in object and of the core view, as the
  // bundle registered them.
  virtual std::string CMPluginName() = 0;
  virtual std::string CMCommViewName() = 0;

  bool initWithBundle(const std::shared_ptr<platform::bundle::PluginBundle>& bundle) override;
  std::optional<platform::pdehost::PanelList> PDEPanelsForType(
      const std::string& type,
      const std::shared_ptr<platform::pdehost::PDEPlugInCallback>& hostInfo) override;

 private:
  std::shared_ptr<platform::bundle::PluginBundle> bundle_;
};

}  // namespace panekit
