// The bases of a colour plug-in's panes, dialogs and detail view: the hooks
// panekit calls on them (each with a default that does nothing, so a class
// overrides only what its Part lists) and the services it offers them (the
// Sp... methods: control table, values by key, defaults, validation,
// decoding, summaries). A control-table row couples a control with its kind
// and key; panekit binds the control to that key in the job's print
// settings (container 1), the user presets list (2) and the administrator
// list (3), fills PPD-bound pop-ups and radio groups from the queue's PPD,
// and sends every control's action to CMActEvent. CorePDE.h gives the
// order of the hooks.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ControlData.h"
#include "PKTableShapes.h"
#include "VDSession.h"
#include "widgets/Outlet.h"
#include "widgets/TextField.h"
#include "widgets/View.h"
#include "widgets/Window.h"

namespace panekit {

// The label and value lists of a summary.
using SummaryList = std::vector<std::string>;

class VDSubWindow;

// Kinds panekit knows beyond the pane library's.
constexpr uint32_t kKindPushButton = panelib::fourCharCode("push");
constexpr uint32_t kKindRoundButton = panelib::fourCharCode("rndb");

// An edit field's rules, which SpValidateEdit enforces (in UTF-16 units).
struct PDEControlDataTextInfo {
  int32_t minLength = 0;
  int32_t maxLength = -1;  // -1: no limit
};

class VDPaneObject : public platform::widgets::Object, public platform::widgets::TextFieldDelegate {
 public:
  VDPaneObject();
  ~VDPaneObject() override;

  // Hooks.
  virtual void CMMakeCTLtable() {}
  virtual void CMInitialize(void* context);
  virtual void CMSetSubWindow(const std::string&, VDSubWindow*) {}
  // The object's PPD key table and its row count (end row included); none:
  // the main pane's serves.
  virtual const _KEYTABLE_UICST_PPD* CMPPDKeyTable(int* count);
  virtual const _SummaryKeyTable* CMSummaryTable() { return nullptr; }
  virtual const _CSTRuleTable* CMCstTableSOLID() { return nullptr; }
  virtual int CMLoadValues(VDDictionary*, int /*ContainerType*/, bool /*couldBePreset*/) {
    return 0;
  }
  virtual int CMSaveValues(VDDictionary*, int /*ContainerType*/) { return 0; }
  // Whether a preset's value for the control is loaded.
  virtual void CMLoadValueIfPresetFromID(int /*id*/, bool* ifLoad) { *ifLoad = true; }
  // Whether the user presets list's dictionary is loaded into this object.
  virtual bool CMIsLoadPreference(const VDDictionary*) { return true; }
  // Whether the object's values also go into the user presets list; the
  // answer is also put into *save. A pane: yes; a dialog: see VDSubWindow.
  virtual bool CMIsSavePreference(bool* save);
  // NO: panekit stores none of the object's controls into the container
  // (CMSaveValues still runs).
  virtual bool CMPreSaveValues(int /*ContainerType*/) { return true; }
  // NO: the object keeps its data in the user presets list: panekit stores
  // none of its controls into the print settings, and loads it from the
  // user list at every restore and opening.
  virtual bool CMIsCommomSaveJobTicket() { return true; }
  // Whether panekit loads the container into the object (preset: the user
  // presets list as a preset).
  virtual bool CMIsLoadJobTicket(int /*ContainerType*/, bool /*preset*/) { return true; }
  virtual void CMPreUIUpdate() {}
  virtual void CMUIUpdate(int /*reason*/) {}
  virtual void CMPostUIUpdate() {}
  virtual void CMWillShow() {}
  // Every action of a control of the control table; *outDoUpdate (YES on
  // entry) asks for the update pass afterwards.
  virtual void CMActEvent(platform::widgets::Object* /*control*/, int /*ControlID*/,
                          bool* /*outDoUpdate*/) {}
  virtual void CMSummary(const _SummaryKeyTable* /*row*/, SummaryList* /*Label*/,
                         SummaryList* /*Value*/, bool /*IndentOn*/) {}
  virtual void CMTerminate() {}

  // Services.
  VDSession SpVDSession() const { return session_; }
  // The control table (up to its row of zeros) becomes the object's
  // control-data table, which panekit keeps in mmCTLtableRef and answers;
  // a dialog names its default (EnterKey) and cancel (ESCKey) buttons,
  // 0 for none.
  panelib::CTbl* SpInitControls(const _CTLTable* table);
  panelib::CTbl* SpInitControls(const _CTLTable* table, int EnterKey, int ESCKey);
  // The control's current choice key, or with IsAlias its display text;
  // an edit field's text. None for no such control or no choice.
  std::optional<std::string> SpCTLKeyValue(int id, bool IsAlias) const;
  // Puts the control on the choice key (an edit field: the text).
  void SpCTLSetKeyValue(int id, const std::string& Value);
  // The control's current value into the print settings.
  void SpCTLUpdateTicket(int id);
  // The default text of an edit field (what SpSetDefault puts back).
  void SpCTLSetDefaultString(int id, const std::string& String);
  // Every control back to its default, then the update pass.
  void SpSetDefault();
  // The key's text in the plug-in's "Localizable" strings.
  std::string SpLocalizedString(const std::string& key) const;
  // Whether the edit field's text keeps its rules; otherwise an alert names
  // the field by the label key's text and the answer is NO.
  bool SpValidateEdit(int id, const std::string& LabelKey,
                      const std::optional<std::string>& CancelString);
  // The plain text of a stored value of key (decoded, decrypted); none when
  // it cannot be had.
  std::optional<std::string> SpDecode(const std::string& key, const std::string& ValueString);
  // This object's group dictionary in the model list's section.
  ValueRef SpGetDialogDictOfPlist() const;
  // The summary lines of the summary table (see PKSummary.h).
  void summary(SummaryList* Label, SummaryList* Value, bool IndentOn);
  // An edit field's rules.
  void SpCTLSetTextInfo(int id, PDEControlDataTextInfo info);
  const PDEControlDataTextInfo* SpCTLTextInfo(int id) const;

  // The control-data table (owned by panekit), the context block and the
  // core context.
  panelib::CTbl* mmCTLtableRef = nullptr;
  void* mmPluginData = nullptr;
  VDCoreContext* mmCoreContext = nullptr;

  // panekit's side of the object: what its pane-table row made it, and the
  // steps of the hook order (CorePDE.h) that run on it.
  struct PaneRow {
    std::string group, variant, outlet;
    int32_t kind = 0;
  };
  void pkAttach(VDSession session, PaneRow row);
  const PaneRow& pkRow() const { return row_; }
  bool pkIsDialog() const { return row_.kind == kPaneKindSubWindow; }
  // The view of a pane or detail view (none for a dialog).
  virtual platform::widgets::View* pkView() const { return nullptr; }
  // Loads the container's dictionary into the controls and runs
  // CMLoadValues (as CMIsLoadJobTicket and, for a preset,
  // CMIsLoadPreference and CMLoadValueIfPresetFromID allow).
  void pkLoad(VDDictionary* dict, int ContainerType, bool preset);
  // Stores the keyed value controls into the container (unless
  // CMPreSaveValues or, for the print settings, CMIsCommomSaveJobTicket
  // says NO), then runs CMSaveValues.
  void pkSave(VDDictionary* dict, int ContainerType);
  // CMPreUIUpdate, all enabled, the constraint pass, CMUIUpdate,
  // CMPostUIUpdate.
  void pkUpdate(int reason = 0);
  // The key table the object's rules find their controls through.
  const _KEYTABLE_UICST_PPD* pkKeyTable(int* count);
  // The print settings' dictionary (container 1).
  VDDictionary* pkTicket() const;
  // Whether a control's change goes to the print settings at once (panes
  // and the detail view; a dialog's values go there when it closes with OK).
  bool pkWritesThrough() const { return !pkIsDialog(); }
  // One control's value into the container.
  void pkStoreControl(panelib::PDEControlData* row, VDDictionary* dict, int ContainerType);
  // One control from the container's value.
  void pkLoadControl(panelib::PDEControlData* row, const Value& value, int ContainerType);

  void controlTextDidEndEditing(platform::widgets::TextField& field) override;

 protected:
  void pkAction(platform::widgets::Object* sender);
  // Connects a button with a return or escape key equivalent that has no
  // action to the object's default and cancel ids.
  virtual void pkConnectControl(panelib::PDEControlData& row);

  VDSession session_ = nullptr;
  PaneRow row_;
  std::unique_ptr<panelib::CTbl> table_;
  int enterKey_ = 0, escKey_ = 0;
  std::map<int, PDEControlDataTextInfo> textInfo_;
};

// The main pane (kind 1).
class VDPaneView : public VDPaneObject {
 public:
  VDPaneView();
  // The key of the panel's name in the plug-in's strings; empty: the
  // plug-in's name.
  virtual std::string CMPanelName_UnLocalizedKey() { return std::string(); }
  platform::widgets::View* pkView() const override { return mmPaneCustomView.get(); }

  platform::widgets::Outlet<platform::widgets::View> mmPaneCustomView;
};

// The detail view (kind 3): read-only lines beside the main pane.
class VDDetailView : public VDPaneObject {
 public:
  VDDetailView();
  virtual void CMReloadView() {}
  platform::widgets::View* pkView() const override { return mmPaneCustomView.get(); }

  platform::widgets::Outlet<platform::widgets::View> mmPaneCustomView;
};

}  // namespace panekit
