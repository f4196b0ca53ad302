// The sub-window data and the load and save routines of the user
// sub-dialogs.
#include "ControlAccess.h"
#include "UtilOutput.h"
#include "widgets/Button.h"
#include "widgets/TextField.h"

namespace output {
namespace {

using panelib::controlAs;
using platform::widgets::Button;
using platform::widgets::TextField;

// A null view, or one controlAs does not give back as a Button, counts as off, so callers need no
// check of their own.
bool isOn(platform::widgets::View* checkBox) {
  const Button* b = controlAs<Button>(checkBox);
  return b && b->state() == platform::widgets::kOnState;
}

void storeText(panekit::VDDictionary* dict, int ContainerType, const _SubWindowPair& slot,
               panekit::VDSession session) {
  // A slot without a text field or without a key is skipped, so a dialog may leave a slot
  // unfilled.
  const TextField* field = controlAs<TextField>(slot.outlet);
  if (!field || !slot.Key) return;
  panekit::MyTicketSetKeyValueArgument(dict, ContainerType, *slot.Key, field->stringValue(), 1,
                                       session);
}

}  // namespace

// The dialog must keep its controls alive as long as data is in use, because the slots refer to
// them by plain pointers.
void UtilOutput_SubWindowTypePW(const _SubWindowPair& saveSetting,
                                const _SubWindowPair& showSetting, const _SubWindowPair& IDText,
                                const _SubWindowPair& PasswordText, _SubWindowData* data) {
  if (!data) return;
  data->saveSetting = saveSetting;
  data->showSetting = showSetting;
  data->IDText = IDText;
  data->PasswordText = PasswordText;
}

// Reads the stored flag, not the check box. A missing key, a null dictionary or a text such as
// "True" gives false, because a real boolean is required.
bool UtilOutput_isLoadPreference(const panekit::VDDictionary* dict, const _SubWindowData& data) {
  const panekit::Value* v =
      dict && data.saveSetting.Key ? dict->find(*data.saveSetting.Key) : nullptr;
  return v && v->isBoolean() && v->boolValue();
}

bool UtilOutput_isSavePreference(const _SubWindowData& data) {
  return isOn(data.saveSetting.outlet);
}

void UtilOutput_loadDictBoolean(const panekit::VDDictionary* dict,
                                platform::widgets::View* checkBox,
                                const std::optional<std::string>& key) {
  Button* b = controlAs<Button>(checkBox);
  if (!b) return;
  const panekit::Value* v = dict && key ? dict->find(*key) : nullptr;
  // The box is set either way: a missing or non-boolean value switches it off instead of leaving
  // an earlier state.
  b->setState(v && v->isBoolean() && v->boolValue() ? platform::widgets::kOnState
                                                    : platform::widgets::kOffState);
}

void UtilOutput_loadDictEditText(panekit::VDPaneObject* dialog, const panekit::VDDictionary* dict,
                                 platform::widgets::View* field,
                                 const std::optional<std::string>& key) {
  TextField* f = controlAs<TextField>(field);
  const panekit::Value* v = dict && key ? dict->find(*key) : nullptr;
  // Unlike the check boxes, a field keeps its text when nothing usable is stored. A found value
  // also implies that key is set, so *key below is valid.
  if (!dialog || !f || !v || !v->isString()) return;
  std::optional<std::string> text = dialog->SpDecode(*key, v->text());
  if (text) f->setStringValue(*text);
}

int UtilOutput_CMLoadValues(panekit::VDPaneObject* dialog, panekit::VDDictionary* dict,
                            int ContainerType, const _SubWindowData& data, panekit::VDSession) {
  if (ContainerType == panekit::kContainerUserPresets) {
    UtilOutput_loadDictBoolean(dict, data.saveSetting.outlet, data.saveSetting.Key);
    // The test reads the box just set, so the load above must come first. With a stored false, the
    // do-not-show box and both texts stay as they were.
    if (!isOn(data.saveSetting.outlet)) return 0;
    UtilOutput_loadDictBoolean(dict, data.showSetting.outlet, data.showSetting.Key);
  }
  UtilOutput_loadDictEditText(dialog, dict, data.IDText.outlet, data.IDText.Key);
  UtilOutput_loadDictEditText(dialog, dict, data.PasswordText.outlet, data.PasswordText.Key);
  return 0;
}

int UtilOutput_CMSaveValues(panekit::VDPaneObject*, panekit::VDDictionary* dict, int ContainerType,
                            const _SubWindowData& data, panekit::VDSession session, bool popup) {
  if (!dict) return 0;
  // Both conditions are needed: a pop-up outside printing, or another dialog during printing,
  // still stores its texts.
  if (panekit::PDECoreIsPrintedArgument(session) && popup) return 0;
  if (ContainerType == panekit::kContainerJobTicket) {
    // The save-settings and do-not-show keys never become job options.
    if (data.saveSetting.Key) dict->remove(*data.saveSetting.Key);
    if (data.showSetting.Key) dict->remove(*data.showSetting.Key);
  } else if (!isOn(data.saveSetting.outlet)) {
    // For any container but the job ticket, an off save box leaves the dictionary untouched,
    // including texts stored earlier.
    return 0;
  }
  storeText(dict, ContainerType, data.IDText, session);
  storeText(dict, ContainerType, data.PasswordText, session);
  return 0;
}

// An off box is stored as an explicit false, not as a missing key. Without a dictionary, key or
// Button nothing is written.
void UtilOutput_saveDictBoolean(panekit::VDDictionary* dict, platform::widgets::View* checkBox,
                                const std::optional<std::string>& key) {
  if (dict && key && controlAs<Button>(checkBox)) {
    dict->set(*key, panekit::Value::makeBoolean(isOn(checkBox)));
  }
}

}  // namespace output
