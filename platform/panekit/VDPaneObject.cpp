// The bases of the colour panes: their control tables, values by key in
// the three containers, the update and action steps, and their services.
#include "VDPaneObject.h"

#include "CFUtilities.h"
#include "ControlAccess.h"
#include "CorePDE.h"
#include "PKConstraints.h"
#include "PKInterface.h"
#include "PKJobTicket.h"
#include "PKPropertyLists.h"
#include "PKProtectedValues.h"
#include "Trace.h"
#include "bundle/PluginBundle.h"
#include "values/Utf16.h"
#include "widgets/Button.h"
#include "widgets/PopUpButton.h"

namespace panekit {
namespace {

using panelib::controlAs;
using panelib::CTbl;
using panelib::PDEControlData;
using platform::widgets::Button;
using platform::widgets::Control;
using platform::widgets::Matrix;
using platform::widgets::PopUpButton;
using platform::widgets::TextField;

// Turns a plug-in's static control table into live rows and moves their values between the
// controls, the print settings and the user presets. SpInitControls must run first: it builds
// table_, binds rows to PPD options, sets defaults and connects the controls. After that a user's
// change goes through pkAction, which calls the plug-in's hook, stores the value and runs
// pkUpdate. pkLoad and pkSave carry whole containers through pkLoadControl and pkStoreControl,
// with the CM hooks called around them. Most methods accept a missing table_ and then do nothing
// to the rows.
constexpr char kControlAction[] = "pkControlAction:";
// Rows a control table may have before its row of zeros.
constexpr int kMaxControlRows = 4096;

bool isEditKind(uint32_t kind) {
  return kind == panelib::kKindEditUnicodeText || kind == panelib::kKindEditText;
}

bool isChoiceKind(uint32_t kind) {
  return kind == panelib::kKindCheckBox || kind == panelib::kKindPopUp ||
         kind == panelib::kKindRadioGroup;
}

// A control whose value panekit keeps under its key.
bool isValueRow(const PDEControlData& row) {
  // Static text and push buttons fail the kind test, and a row without a key or a control has
  // nothing to store, so loading, saving and defaults pass over them.
  return row.key && row.control && (isChoiceKind(row.kind) || isEditKind(row.kind));
}

// All four fields must be zero. A row with id 0 that still has a control, a kind or a key does not
// end the table.
bool isEndRow(const _CTLTable& row) {
  return row.id == 0 && !row.control && row.kind == 0 && !row.key;
}

// A PPD-bound pop-up or radio group shows the option's choices: their texts
// as titles, their keys as represented objects.
void fillFromPPD(PDEControlData& row) {
  const panelib::_PPDUIOption* option = row.ppdInfo.get();
  if (!option) return;
  if (PopUpButton* p = controlAs<PopUpButton>(row.control)) {
    p->removeAllItems();
    for (const panelib::_PPDUIChoice& c : option->choices) {
      platform::widgets::MenuItem* item = p->addItemWithTitle(c.alias.value_or(""));
      item->representedObject = Value::makeString(c.key.value_or(""));
    }
    p->setAutoenablesItems(false);
  } else if (Matrix* m = controlAs<Matrix>(row.control)) {
    size_t cells = panelib::matrixLineCount(m);
    // Stops at the shorter of the two lists: with 3 cells and 5 choices the first 3 are shown, and
    // with 5 cells and 3 choices the last 2 keep what the interface file gave them.
    for (size_t i = 0; i < cells && i < option->choices.size(); ++i) {
      platform::widgets::ButtonCell* cell = m->cellAtIndex(i);
      cell->title = option->choices[i].alias.value_or("");
      cell->representedObject = Value::makeString(option->choices[i].key.value_or(""));
    }
  }
}

bool isSupportedKey(VDSession session, const std::string& key) {
  if (!session) return false;
  for (const std::string& k : session->pluginKeys) {
    if (k == key) return true;
  }
  return false;
}

}  // namespace

// pkConnectControl gives controls this action name, so it has to be registered before a control
// can send it.
VDPaneObject::VDPaneObject() {
  registerAction(kControlAction, [this](Object* sender) { pkAction(sender); });
}

VDPaneObject::~VDPaneObject() = default;

void VDPaneObject::CMInitialize(void*) {}

// Having no table of its own makes pkKeyTable fall back to the main pane's.
const _KEYTABLE_UICST_PPD* VDPaneObject::CMPPDKeyTable(int* count) {
  if (count) *count = 0;
  return nullptr;
}

bool VDPaneObject::CMIsSavePreference(bool* save) {
  if (save) *save = true;
  return true;
}

// Has to come before SpInitControls, which finds the PPD and the supported keys through session_.
void VDPaneObject::pkAttach(VDSession session, PaneRow row) {
  session_ = session;
  row_ = std::move(row);
  mmCoreContext = VDCoreContextOf(session);
}

VDDictionary* VDPaneObject::pkTicket() const {
  return PDECoreGetPrintSettingVDDictionary(session_);
}

// The object's own table wins, and the main pane's is asked for next. The test against this keeps
// the main pane from asking itself a second time. Without a table the count is 0, whatever the
// hook wrote.
const _KEYTABLE_UICST_PPD* VDPaneObject::pkKeyTable(int* count) {
  int n = 0;
  const _KEYTABLE_UICST_PPD* table = CMPPDKeyTable(&n);
  VDPaneView* main = session_ && session_->core ? session_->core->pkMainPane() : nullptr;
  if (!table && main && main != this) table = main->CMPPDKeyTable(&n);
  if (count) *count = table ? n : 0;
  return table;
}

panelib::CTbl* VDPaneObject::SpInitControls(const _CTLTable* table) {
  return SpInitControls(table, 0, 0);
}

// Works in two passes over the rows. The first attaches PPD records, and the second sets each
// row's starting state, which depends on whether it has one. EnterKey and ESCKey are control ids,
// with 0 meaning none.
panelib::CTbl* VDPaneObject::SpInitControls(const _CTLTable* table, int EnterKey, int ESCKey) {
  std::vector<panelib::ControlDataDef> definitions;
  // A null table gives no rows, and the limit stops the loop on a table that lacks its row of
  // zeros.
  for (int i = 0; table && i < kMaxControlRows && !isEndRow(table[i]); ++i) {
    definitions.push_back({table[i].id, table[i].control, table[i].kind, table[i].key});
  }
  panelib::CTblCreate(&table_, definitions.data(), static_cast<int>(definitions.size()), nullptr);
  // Only a key that is an option of the queue's PPD gets its record: the
  // others are the plug-in's own (presets, texts).
  ppd_file_t* ppd = nullptr;
  if (GetPPDReference(session_, &ppd) == 0) {
    for (PDEControlData& row : table_->rows) {
      // ppdFindOption takes a C string, so a key with a NUL inside would be looked up by its first
      // part alone. Keys over 40 characters are left unbound as well.
      if (row.key && row.kind != panelib::kKindStaticText && row.key->size() < 41 &&
          row.key->find('\0') == std::string::npos && ppdFindOption(ppd, row.key->c_str())) {
        row.ppdInfo = panelib::CreatePPDUIOption(ppd, row.key->c_str());
      }
    }
  }
  enterKey_ = EnterKey;
  escKey_ = ESCKey;
  int keyCount = 0;
  const _KEYTABLE_UICST_PPD* keys = pkKeyTable(&keyCount);
  for (PDEControlData& row : table_->rows) {
    row.initEnable = 1;
    // Choice rows fall into three groups: bound ones are filled from the PPD, supported keys that
    // the PPD lacks are hidden, and the remaining ones are left as the interface file has them.
    if (row.key && isChoiceKind(row.kind)) {
      if (row.ppdInfo) {
        fillFromPPD(row);
      } else if (isSupportedKey(session_, *row.key)) {
        // One of the plug-in's PPD keys that the queue's PPD does not
        // offer: the control and its labels are not shown.
        row.initEnable = 0;
        panelib::PDEControlDataSetHidden(&row, true);
        // Finds the key row with this control's id and hides each control listed as related. In
        // the recording bundle, key row 102 lists 105, so hiding the level pop-up hides its label
        // too.
        for (int k = 0; keys && k < keyCount && keys[k].id != 0; ++k) {
          if (keys[k].id != row.id || !keys[k].related) continue;
          for (int32_t r = 0; r < keys[k].related->count && keys[k].related->ids; ++r) {
            for (PDEControlData& label : table_->rows) {
              if (label.id == keys[k].related->ids[r])
                panelib::PDEControlDataSetHidden(&label, true);
            }
          }
        }
      }
    }
    // An unbound check box starts as its interface file has it.
    if (row.kind == panelib::kKindCheckBox && !row.ppdInfo) {
      if (const Button* b = controlAs<Button>(row.control)) row.defValue = b->state() != 0;
    }
    // Comes after ppdInfo, initEnable and defValue are filled in, so this call and the default
    // below work on a finished row.
    panelib::mInitControlDetailInfo(&row, false);
    if (isValueRow(row)) panelib::PDEControlDataSetDefault(&row);
    pkConnectControl(row);
    // EnterKey and ESCKey are 0 when the dialog has no such button. Without the test for 0 a row
    // with id 0 would be given a key equivalent.
    if (row.id != 0 && (row.id == EnterKey || row.id == ESCKey)) {
      if (Button* b = controlAs<Button>(row.control)) {
        b->setKeyEquivalent(row.id == EnterKey ? "\r" : "\x1b");
      }
    }
  }
  // table_ owns the rows, and this plain pointer is valid just as long as they are.
  mmCTLtableRef = table_.get();
  return mmCTLtableRef;
}

// Text fields report through their delegate when editing ends, other controls through their
// action. A delegate or action that is already set is left alone, so such a control does not reach
// pkAction by this route.
void VDPaneObject::pkConnectControl(PDEControlData& row) {
  if (auto* field = controlAs<TextField>(row.control)) {
    if (!field->delegate()) field->setDelegate(this);
    return;
  }
  Control* c = controlAs<Control>(row.control);
  if (c && c->action().empty()) {
    c->setTarget(this);
    c->setAction(kControlAction);
  }
}

// The order matters to plug-ins: CMActEvent runs before the new value is stored, so a hook that
// reads the ticket still finds the old one. The update comes last, so the rules work on the new
// value, and the hook can skip it by clearing doUpdate. A sender that is not in the table is
// ignored.
void VDPaneObject::pkAction(Object* sender) {
  if (!table_) return;
  PDEControlData* row = nullptr;
  for (PDEControlData& r : table_->rows) {
    if (r.control == sender) {
      row = &r;
      break;
    }
  }
  if (!row) return;
  bool doUpdate = true;
  CMActEvent(sender, row->id, &doUpdate);
  if (pkWritesThrough() && isValueRow(*row)) {
    pkStoreControl(row, pkTicket(), kContainerJobTicket);
  }
  if (doUpdate) pkUpdate();
}

// Text is handled once, when editing ends, and not at each keystroke.
void VDPaneObject::controlTextDidEndEditing(TextField& field) {
  pkAction(&field);
}

// Text goes into an edit field, decoded first for the Unicode kind. For the other kinds a string
// is taken as a choice's key. A value of an unsuitable type leaves the control as it was.
void VDPaneObject::pkLoadControl(PDEControlData* row, const Value& value, int) {
  if (!row) return;
  if (isEditKind(row->kind)) {
    if (!value.isString()) return;
    // The key is used without a test here, so the row must have one; pkLoad passes value rows,
    // which do.
    std::optional<std::string> text = row->kind == panelib::kKindEditUnicodeText
                                          ? SpDecode(*row->key, value.text())
                                          : std::optional<std::string>(value.text());
    if (!text) {
      // The value is not kept: its text would be a stored form, not the
      // user's text.
      panelib::panelibLog("panekit: the stored value of " + *row->key + " cannot be read");
      return;
    }
    if (TextField* f = controlAs<TextField>(row->control)) f->setStringValue(*text);
    return;
  }
  if (value.isString()) {
    panelib::PDEControlDataSetPPDValueString(row, value.text());
  } else if (row->kind == panelib::kKindCheckBox && (value.isBoolean() || value.isNumber())) {
    // A number other than 0 counts as on, so a stored 2 ticks the box just as 1 does.
    bool on = value.isBoolean() ? value.boolValue() : value.integerValue() != 0;
    panelib::PDEControlDataSetIntValue(row, on ? 1 : 0, true);
  }
}

// The cases are tried in order: keys barred from the ticket, text, check boxes for the presets,
// then choices. Rows that are not value rows are skipped, so callers may pass the whole table.
void VDPaneObject::pkStoreControl(PDEControlData* row, VDDictionary* dict, int ContainerType) {
  if (!row || !dict || !isValueRow(*row)) return;
  const std::string& key = *row->key;
  if (ContainerType == kContainerJobTicket && PDECoreIsAdminListOnlyKey(key)) {
    // Removing the key, and not merely skipping it, also clears a value that was already in the
    // print settings.
    dict->remove(key);
    return;
  }
  if (isEditKind(row->kind)) {
    const TextField* f = controlAs<TextField>(row->control);
    std::string text = f ? f->stringValue() : std::string();
    MyTicketSetKeyValueArgument(dict, ContainerType, key, text,
                                row->kind == panelib::kKindEditUnicodeText, session_);
    return;
  }
  if (ContainerType == kContainerUserPresets && row->kind == panelib::kKindCheckBox) {
    // Check boxes go into the presets as booleans, not as PPD choice strings.
    // VDSubWindow::forgetPreset depends on this, since it acts on a boolean alone.
    dict->set(key, Value::makeBoolean(panelib::PDEControlDataGetIntValue(row, true) != 0));
    return;
  }
  std::optional<std::string> choice = panelib::PDEControlDataGetPPDValueString(row);
  // With no choice to store, the value already in the dictionary stays.
  if (!choice) return;
  // Just the session's own ticket takes this path. Another dictionary with the job ticket type is
  // written directly, and the PPD record is not touched.
  if (ContainerType == kContainerJobTicket && dict == pkTicket()) {
    // Through the ticket: the choice is marked in the PPD record too.
    PDECustomSetJobTicketPPDDict(session_, key, *choice);
  } else {
    dict->set(key, Value::makeString(*choice));
  }
}

// The hooks can refuse the whole container first, and single rows after that when it is a preset.
// A key that is absent leaves its control unchanged. CMLoadValues comes last, so a plug-in can
// work on rows that are already loaded.
void VDPaneObject::pkLoad(VDDictionary* dict, int ContainerType, bool preset) {
  if (!dict || !dict->isDictionary()) return;
  if (!CMIsLoadJobTicket(ContainerType, preset)) return;
  if (ContainerType == kContainerUserPresets && !CMIsLoadPreference(dict)) return;
  if (table_) {
    for (PDEControlData& row : table_->rows) {
      if (!isValueRow(row)) continue;
      const Value* value = dict->find(*row.key);
      if (!value) continue;
      if (preset) {
        bool load = true;
        CMLoadValueIfPresetFromID(row.id, &load);
        if (!load) continue;
      }
      pkLoadControl(&row, *value, ContainerType);
    }
  }
  CMLoadValues(dict, ContainerType, preset);
}

void VDPaneObject::pkSave(VDDictionary* dict, int ContainerType) {
  if (!dict || !dict->isDictionary()) return;
  // Refusing here skips just the rows. CMSaveValues is still called, so a plug-in that keeps its
  // own data can write it, or remove keys the rows have just stored.
  bool store = CMPreSaveValues(ContainerType) &&
               (ContainerType != kContainerJobTicket || CMIsCommomSaveJobTicket());
  if (store && table_) {
    for (PDEControlData& row : table_->rows) pkStoreControl(&row, dict, ContainerType);
  }
  CMSaveValues(dict, ContainerType);
}

// The table is enabled before the rules run, so a control greyed by a rule that no longer holds
// does not stay grey. CMUIUpdate and CMPostUIUpdate come after the rules and can change their
// result.
void VDPaneObject::pkUpdate(int reason) {
  CMPreUIUpdate();
  panelib::mEnableALL(table_.get());
  PDECoreUpdateUIConstraintsArgument(*this);
  CMUIUpdate(reason);
  CMPostUIUpdate();
}

// Gives the stored key by default, or the text the user sees when IsAlias is set. The text is
// looked up in the PPD choices first, then taken from the pop-up's title, and the key itself is
// the last resort. An unknown id gives nullopt.
std::optional<std::string> VDPaneObject::SpCTLKeyValue(int id, bool IsAlias) const {
  PDEControlData* row = panelib::PDEControlDataGetByID(table_.get(), id);
  if (!row) return std::nullopt;
  if (IsAlias) {
    std::optional<std::string> key = panelib::PDEControlDataGetPPDValueString(row);
    const std::string* alias = panelib::PPDUIOptionKeyToAlias(row->ppdInfo.get(), key);
    if (alias) return *alias;
    if (const PopUpButton* p = controlAs<PopUpButton>(row->control)) {
      return p->titleOfSelectedItem();
    }
    return key;
  }
  if (row->kind == panelib::kKindPopUp && !row->ppdInfo) {
    // An unbound pop-up: the selected item's represented object.
    const PopUpButton* p = controlAs<PopUpButton>(row->control);
    const platform::widgets::MenuItem* item = p ? p->selectedItem() : nullptr;
    if (item && item->representedObject && item->representedObject->isString()) {
      return item->representedObject->text();
    }
    return std::nullopt;
  }
  return panelib::PDEControlDataGetPPDValueString(row);
}

// Sets every row with this id except icons, as two rows may share one. It changes the controls
// alone: SpCTLUpdateTicket is needed to store the value and pkUpdate to apply the rules.
void VDPaneObject::SpCTLSetKeyValue(int id, const std::string& Value) {
  if (!table_) return;
  for (PDEControlData& row : table_->rows) {
    if (row.id == id && row.kind != panelib::kKindIcon) {
      panelib::PDEControlDataSetPPDValueString(&row, Value);
    }
  }
}

void VDPaneObject::SpCTLUpdateTicket(int id) {
  if (!table_) return;
  for (PDEControlData& row : table_->rows) {
    if (row.id == id) pkStoreControl(&row, pkTicket(), kContainerJobTicket);
  }
}

void VDPaneObject::SpCTLSetDefaultString(int id, const std::string& String) {
  if (!table_) return;
  for (PDEControlData& row : table_->rows) {
    if (row.id == id) panelib::PDEControlDataDefSetString(&row, String);
  }
}

// Resets the controls and runs the rules, but stores nothing in the ticket itself.
void VDPaneObject::SpSetDefault() {
  if (table_) {
    for (PDEControlData& row : table_->rows) {
      if (isValueRow(row)) panelib::PDEControlDataSetDefault(&row);
    }
  }
  pkUpdate();
}

std::string VDPaneObject::SpLocalizedString(const std::string& key) const {
  return session_ && session_->Bundle ? session_->Bundle->localizedString(key) : key;
}

void VDPaneObject::SpCTLSetTextInfo(int id, PDEControlDataTextInfo info) {
  textInfo_[id] = info;
}

const PDEControlDataTextInfo* VDPaneObject::SpCTLTextInfo(int id) const {
  auto it = textInfo_.find(id);
  return it == textInfo_.end() ? nullptr : &it->second;
}

// Returns true when the length fits, and also when the id has no text field or no limits.
// Otherwise it shows a modal alert and returns false, whichever button closes it, so the caller
// should keep the dialog open. With minLength 1 and an empty field, 0 < 1 picks the
// "SpValidateEditEmpty" message.
bool VDPaneObject::SpValidateEdit(int id, const std::string& LabelKey,
                                  const std::optional<std::string>& CancelString) {
  PDEControlData* row = panelib::PDEControlDataGetByID(table_.get(), id);
  const TextField* field = row ? controlAs<TextField>(row->control) : nullptr;
  const PDEControlDataTextInfo* info = SpCTLTextInfo(id);
  if (!field || !info) return true;
  auto length = static_cast<int64_t>(field->length());
  std::string messageKey;
  std::string limit;
  if (length < info->minLength) {
    messageKey = info->minLength == 1 ? "SpValidateEditEmpty" : "SpValidateEditTooShort";
    // A negative maxLength means no upper limit.
    limit = std::to_string(info->minLength);
  } else if (info->maxLength >= 0 && length > info->maxLength) {
    messageKey = "SpValidateEditTooLong";
    limit = std::to_string(info->maxLength);
  } else {
    return true;
  }
  const platform::bundle::PluginBundle* bundle = session_ ? session_->Bundle : nullptr;
  std::string format = bundle ? bundle->localizedString(messageKey, "Core") : messageKey;
  platform::widgets::Alert alert;
  alert.messageText =
      platform::bundle::formatLocalized(format, {SpLocalizedString(LabelKey), limit});
  alert.addButtonWithTitle(bundle ? bundle->localizedString("OK", "Core") : "OK");
  if (CancelString) alert.addButtonWithTitle(*CancelString);
  alert.runModal();
  return false;
}

// The result is empty when the text cannot be decoded. pkLoadControl then leaves the field
// unchanged.
std::optional<std::string> VDPaneObject::SpDecode(const std::string& key,
                                                  const std::string& ValueString) {
  return MyCFStringCreateCopyWithDecodeArgument(
      key, ValueString, MyCopyCustomEncryptionKeyArgument(session_), session_);
}

// Looks up the pane's group in the plug-in's section of the product's list. A missing session,
// plug-in name, group or section gives null, as does an entry that is not a dictionary.
ValueRef VDPaneObject::SpGetDialogDictOfPlist() const {
  if (!session_ || !session_->context.pluginName || row_.group.empty()) return nullptr;
  ValueRef section =
      MyPListCreateCustomInfoDictionary(PDECoreProductOf(session_), *session_->context.pluginName);
  ValueRef entry = section ? section->get(row_.group) : nullptr;
  return entry && entry->isDictionary() ? entry : nullptr;
}

VDPaneView::VDPaneView() {
  outlet("mmPaneCustomView", &mmPaneCustomView);
}

VDDetailView::VDDetailView() {
  outlet("mmPaneCustomView", &mmPaneCustomView);
}

}  // namespace panekit
