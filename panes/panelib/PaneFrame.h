// The frame of a mono pane: what the accounting and the secure-print panes
// do alike. The pane's model is the value column of its pane table; one
// refresh path (updateUI) writes the rows into the per-printer settings,
// runs the constraint engine over the control-data table, reads the
// settings back into the rows and pushes them into the controls. Each pane
// supplies its rows, its rule for enabling the controls and its check of
// the required fields; its principal class is PDEPlugInFrame<Pane>.
#pragma once
#include <cups/ppd.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ControlData.h"
#include "CoreContext.h"
#include "PPDKeyTable.h"
#include "PaneTable.h"
#include "UIConstraintsList.h"
#include "pdehost/PDEProtocols.h"
#include "widgets/NotificationCenter.h"

namespace panelib {

// What differs between the panes of the frame besides their tables.
struct PaneFrameSetup {
  const char* name;              // "Tolvern": its log lines, "[Tolvern]updateUI"
  const char* bundleIdentifier;  // also the panel kind
  const char* interfaceFile;     // in the bundle's per-model folder
  const PPDKeyTableRow* keyTable;
  // The numbers a secure field of a type other than digits is saved and
  // loaded with (both -1: plain hexadecimal).
  int passwordFirst;
  int passwordSecond;
};

class PDEPaneFrame : public platform::pdehost::PDEPanel {
 public:
  ~PDEPaneFrame() override;

  // The pane of the host's callback and the plug-in's bundle; false (the
  // platform's nil) when the host has no PPD record for the queue.
  bool initWithCallback(std::shared_ptr<platform::pdehost::PDEPlugInCallback> callback,
                        std::shared_ptr<platform::bundle::PluginBundle> bundle);

  void writePPDSettingsToPrintSettings();
  void getPPDSettingsFromPrintSettings();
  platform::widgets::View* panelView() override;
  std::string panelName() override;
  std::string panelKind() override { return setup_.bundleIdentifier; }
  platform::values::ValueRef supportedPPDOptionKeys() override;
  void PPDOptionKeyValueDidChange(const std::string& key, const std::string& choice) override;
  bool saveValuesAndReturnError(std::string* error) override;
  bool restoreValuesAndReturnError(std::string* error) override;
  bool shouldPrint() override;
  bool shouldHide() override;
  void willShow() override { updateUI(); }

  // The row's localized title and what it shows, into the summary.
  void summarySupport(int row, platform::values::Value* summary, platform::values::Value* order);
  void UpdateCST();
  void updatePaperSize(const platform::widgets::Notification&) { updateUI(); }
  void updateUI();

 protected:
  explicit PDEPaneFrame(const PaneFrameSetup& setup);

  // The pane's own: its tables (pane table, text fields bound, control-data
  // table), the enabled state of its controls, the check of its required
  // fields (at print time, or when the values are saved).
  virtual void ControlTable() = 0;
  virtual void EnableControls() = 0;
  virtual bool ErrorCheck(bool printTime) = 0;

  // The action of the pane's controls.
  void paneAction(platform::widgets::Object* sender);
  // A choice that a check changed: stored and marked, as every store is.
  void storeChoice(const PaneTableRow& row, const std::string& choice);
  // The pane-table row of the control; null for none.
  PaneTableRow* rowOf(const platform::widgets::Object* control);
  // The pane's summary of the rows given: their titles and texts in order.
  platform::values::ValueRef summaryOf(const std::vector<int>& rows);
  void log(const std::string& what) const;

  std::shared_ptr<platform::pdehost::PDEPlugInCallback> pdePluginCallbackObject;
  std::optional<std::string> thePDEName;
  ppd_file_t* ppd = nullptr;
  std::shared_ptr<platform::bundle::PluginBundle> pluginBundle;
  uint8_t flagAdmin = 0;
  // The pane table (TolvernTable, SecurityTable): its rows stay where they
  // are while it lives, since the text fields point at theirs.
  std::unique_ptr<PaneTable> paneTable;
  platform::widgets::Outlet<platform::widgets::View> pdeView;
  std::unique_ptr<CTbl> mCTLtableRef;
  CoreContext mCoreContext;
  SessionRecord mSession;
  SessionRecord* mVDSession = &mSession;
  const std::vector<PPDConstraint>* mPPDCstTable = nullptr;
  int32_t mPPDCstTableCount = 0;

 private:
  void loadInterface();
  bool observing_ = false;
  const PaneFrameSetup& setup_;
};

// The principal class of a mono bundle: it keeps the bundle it was created
// with, and answers one new pane for each panel list of the print dialog
// (none for another type; nil when the pane cannot be made).
template <class Pane>
class PDEPlugInFrame : public platform::pdehost::PDEPlugIn {
 public:
  bool initWithBundle(const std::shared_ptr<platform::bundle::PluginBundle>& bundle) override {
    if (!Bundle) Bundle = bundle;
    return true;
  }
  std::optional<platform::pdehost::PanelList> PDEPanelsForType(
      const std::string& type,
      const std::shared_ptr<platform::pdehost::PDEPlugInCallback>& hostInfo) override {
    platform::pdehost::PanelList panels;
    if (type != platform::pdehost::kPrintDialogPanelType) return panels;
    auto pane = std::make_shared<Pane>();
    if (!pane->initWithCallback(hostInfo, Bundle)) return std::nullopt;
    panels.push_back(pane);
    return panels;
  }

  std::shared_ptr<platform::bundle::PluginBundle> Bundle;
};

}  // namespace panelib
