// The core view: the panel the print dialog sees of a colour plug-in. It
// makes the plug-in object, the panes and dialogs of its pane table and
// calls their hooks in this fixed order:
//
// Creation (once, when the dialog asks for the panels):
//   the plug-in's interface file (CMNibName) makes every object of the pane
//   table; CMInitialize; CMDefinePaneKind (SpSetPaneTable). The model list
//   chooses each dialog group's variant ("DialogType"; "None" for none;
//   missing: the group's first row in table order); only the main pane, the
//   detail view and the chosen variants are live. Per live row in table
//   order: its own interface file, CMMakeCTLtable (SpInitControls), then
//   CMInitialize: with the context block. Then on every live object, per
//   dialog group in table order, CMSetSubWindow:window: with the group's
//   chosen dialog (none when the group has none).
// Restore (restoreValues):
//   per live object in table order: when the job's settings hold none of
//   the plug-in's keys (CMSupportedPPDOptionKeys), or the object keeps its
//   data in the user presets list (CMIsCommomSaveJobTicket NO), first the
//   user list (container 2) as a preset, as CMIsLoadJobTicket:preset:,
//   CMIsLoadPreference: and (per control) CMLoadValueIfPresetFromID:ifLoad:
//   allow; then the controls from the print settings (container 1) and
//   CMLoadValues:ContainerType:couldBePreset:. Then every live object is
//   saved into the print settings (as below), so they hold every live value
//   control's value, and updated.
// Update (after a restore, an action, before a dialog shows):
//   CMPreUIUpdate, every control and pop-up item enabled, the constraint
//   pass over CMCstTableSOLID, CMUIUpdate:, CMPostUIUpdate.
// Action (a control of a control table):
//   CMActEvent:ControlID:outDoUpdate: first; then, on a pane or the detail
//   view, the control's value to the print settings (what it is after the
//   hook: a hook that put a cancelled choice back stores that); then the
//   update when outDoUpdate stayed YES.
// Save (saveValues; also the end of a restore):
//   per live object the keyed value controls ('cbox', 'popb', 'rgrp',
//   'eutx'), unless CMPreSaveValues: or CMIsCommomSaveJobTicket says NO,
//   then CMSaveValues:ContainerType:; a pane's values also into the user
//   presets list when its CMIsSavePreference: says YES.
// Dialogs: willShow:UseDontShow: answers 0 without showing when UseDontShow
//   is 1 and the do-not-show box of CMSetSaveControlID:DontShowControlID:
//   is on; otherwise (the user list first for a dialog that keeps its data
//   there) CMWillShow, the update, the modal run. SpCloseWindow:(YES) saves
//   the dialog into the print settings, and into the user list when
//   CMIsSavePreference: says so; NO puts it back as it was shown and
//   reloads it from the print settings. 1 after OK, 2 after Cancel.
// Printing: the plug-in's CMShouldPrint. Going away: CMTerminate on every
//   live object, the plug-in's CMTerminate and CMReleasePluginOutlet.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "VDPaneObject.h"
#include "VDPlugin.h"
#include "VDSubWindow.h"
#include "pdehost/PDEProtocols.h"

namespace panekit {

class CorePDE : public platform::pdehost::PDEPanel {
 public:
  CorePDE();
  ~CorePDE() override;

  // Creation (above): false when the plug-in object cannot be made.
  bool pkSetUp(const std::shared_ptr<platform::bundle::PluginBundle>& bundle,
               const std::shared_ptr<platform::pdehost::PDEPlugInCallback>& callback,
               const std::string& pluginClass);

  platform::widgets::View* panelView() override;
  std::string panelName() override;
  std::string panelKind() override;
  ValueRef summaryInfo() override;
  void willShow() override;
  bool shouldPrint() override;
  bool saveValuesAndReturnError(std::string* error) override;
  bool restoreValuesAndReturnError(std::string* error) override;
  ValueRef supportedPPDOptionKeys() override;
  void PPDOptionKeyValueDidChange(const std::string& key, const std::string& choice) override;

  VDSession pkSession() { return &session_; }
  VDPlugin* pkPlugin() const { return plugin_.get(); }
  VDPaneView* pkMainPane() const;
  VDDetailView* pkDetailView() const;
  // The live objects in table order; the chosen dialog of a group (none).
  const std::vector<VDPaneObject*>& pkLiveObjects() const { return live_; }
  VDSubWindow* pkChosenDialog(const std::string& group) const;
  // Whether the print settings hold one of the plug-in's keys.
  bool pkSettingsHoldPluginKeys();

 private:
  void chooseVariants();
  void loadObjectInterface(VDPaneObject& object);

  VDSessionRec session_;
  std::shared_ptr<platform::bundle::PluginBundle> bundle_;
  std::shared_ptr<platform::pdehost::PDEPlugInCallback> callback_;
  std::shared_ptr<VDPlugin> plugin_;
  std::vector<VDPaneObject*> live_;
  std::vector<std::pair<std::string, VDSubWindow*>> groups_;
  bool terminated_ = false;
};

}  // namespace panekit
