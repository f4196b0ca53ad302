// Pane-table functions.
#include "PaneTable.h"

#include <cstring>

#include "ControlAccess.h"
#include "PPDTextEncoding.h"
#include "Trace.h"
#include "bundle/PluginBundle.h"
#include "system/UserAccount.h"

#ifndef PANELIB_LOGIN_NAME_DEFAULT
#error "PANELIB_LOGIN_NAME_DEFAULT (0 or 1) says whether setDefaults puts in the login name"
#endif

namespace panelib {
namespace {

using platform::values::Value;
using platform::widgets::Button;
using platform::widgets::PopUpButton;
using platform::widgets::TextField;

// Carries values between the PPD's options, the rows of a pane table and the controls on screen.
// initializeUI has to run before values are pushed, because it gives the pop-up items the choice
// keys that setPPDValueToControl searches for. setDefaults then fills both rows and controls.
// Reading and summary functions take their answer from the control and not from row.value, so the
// two can differ until a caller copies one to the other.
constexpr const char* kUserNameKey = "xq.veldora.printers.T9.userName";

// Table may be const or not and the row reference follows it, so one walk serves both the readers
// and setDefaults. A null table counts as an empty one.
template <class Table, class Visit>
void forEachRow(Table* table, Visit visit) {
  if (!table) return;
  for (auto& row : *table) {
    if (row.kind == kRowEnd) return;
    visit(row);
  }
}

// The localized title of the row's key in the bundle with the identifier.
std::optional<std::string> localizedTitle(const PaneTableRow* row,
                                          const std::string& bundleIdentifier) {
  auto bundle = platform::bundle::PluginBundle::bundleWithIdentifier(bundleIdentifier);
  if (!bundle) return std::nullopt;
  return bundle->localizedString(row->titleKey);
}

// Pop-ups and labels get no value here, and pushing no value leaves their controls untouched.
std::optional<std::string> defaultWithoutPPD(const PaneTableRow& row) {
  if (row.kind == kRowCheckBox) return std::string("False");
  if (row.kind != kRowEditText) return std::nullopt;
  // With the macro at 0 the whole test is false and the field falls through to the empty text. The
  // null test on keyword protects strcmp.
  if (PANELIB_LOGIN_NAME_DEFAULT && row.keyword && !std::strcmp(row.keyword, kUserNameKey)) {
    return platform::system::currentUserAccount().loginName;
  }
  return std::string();
}

}  // namespace

platform::values::ValueRef CustomSupportedPPDOptionKeys(const PaneTable* table) {
  auto keys = Value::makeArray();
  forEachRow(table, [&](const PaneTableRow& row) {
    // These are the same keys that PDEPaneFrame::PPDOptionKeyValueDidChange compares with, so both
    // have to go on using titleKey.
    if (row.kind != kRowLabel && row.titleKey) keys->append(Value::makeString(row.titleKey));
  });
  return keys;
}

int searchTableIndex(const PaneTable* table, const platform::widgets::Object* control) {
  // A null control is refused at once, since a row whose outlet is missing holds null too and
  // would match it.
  if (!table || !control) return -1;
  int index = 0, found = -1;
  forEachRow(table, [&](const PaneTableRow& row) {
    // The walk cannot be stopped from inside the visitor, so the test on found keeps the first
    // match. A control in the third row gives 2, even if a later row has it again.
    if (found < 0 && row.control == control) found = index;
    ++index;
  });
  return found;
}

void initializeUI(ppd_file_t* ppd, PaneTable* table, const std::string& bundleIdentifier) {
  forEachRow(table, [&](PaneTableRow& row) {
    switch (row.kind) {
      case kRowLabel:
        initializeStaticText(&row, bundleIdentifier);
        break;
      case kRowPopUp:
        initializePopup(ppd, &row);
        break;
      case kRowCheckBox:
        initializeCheckBox(&row, bundleIdentifier);
        break;
      case kRowEditText:
        if (TextField* f = controlAs<TextField>(row.control)) f->setStringValue("");
        break;
      default:
        break;
    }
  });
}

void initializeStaticText(PaneTableRow* row, const std::string& bundleIdentifier) {
  if (!row || !row->titleKey) return;
  std::optional<std::string> title = localizedTitle(row, bundleIdentifier);
  TextField* label = controlAs<TextField>(row->control);
  if (!title) {
    panelibLog("init StaticText Error!");
    // An untitled label stays visible with the text it had, whereas an untitled check box is
    // hidden.
    if (row->control) row->control->setHidden(false);
    return;
  }
  if (label) label->setStringValue(row->colon ? *title + ":" : *title);
}

void initializeCheckBox(PaneTableRow* row, const std::string& bundleIdentifier) {
  if (!row) return;
  // A row without a titleKey is treated like a title that was not found, so its box is hidden;
  // initializeStaticText leaves such a row alone.
  std::optional<std::string> title =
      row->titleKey ? localizedTitle(row, bundleIdentifier) : std::nullopt;
  Button* box = controlAs<Button>(row->control);
  if (!title) {
    panelibLog("init CheckBox Error!");
    if (row->control) row->control->setHidden(true);
    return;
  }
  if (box) box->setTitle(*title);
}

void initializePopup(ppd_file_t* ppd, PaneTableRow* row) {
  if (!row || !row->keyword) return;
  PopUpButton* popUp = controlAs<PopUpButton>(row->control);
  // Clearing comes before the option lookup, so a second call does not double the items and a
  // missing option leaves no old ones behind.
  if (popUp) popUp->removeAllItems();
  ppd_option_t* option = ppd ? ppdFindOption(ppd, row->keyword) : nullptr;
  if (!option) {
    panelibLog("init Popup Error!");
    if (row->control) row->control->setHidden(true);
    return;
  }
  // Tested only now so that a missing option is still logged, and the control hidden, when the
  // control is not a pop-up.
  if (!popUp) return;
  for (int i = 0; i < option->num_choices; ++i) {
    const ppd_choice_t& choice = option->choices[i];
    platform::widgets::MenuItem* item =
        popUp->addItemWithTitle(ppdUtf8Text(choice.text).value_or(""));
    std::optional<std::string> key = ppdAsciiText(choice.choice);
    // The title is for the user and the represented object is the choice key that is stored and
    // searched, for example "Secure Print" over "Secure". An item without a key can still be
    // picked but reads back as no value.
    if (key) item->representedObject = Value::makeString(*key);
  }
}

int setPPDValueToControl(PaneTableRow* row, const std::optional<std::string>& value) {
  // Having nothing to push is no error: the control stays as it is and the answer is 0.
  if (!row || !value) return 0;
  if (row->kind == kRowCheckBox) {
    // The comparison is exact, so "true" is logged and answered with 1 while the box keeps its
    // state.
    if (*value != "True" && *value != "False") {
      panelibLog("[CheckBox] Error!");
      return 1;
    }
    if (Button* box = controlAs<Button>(row->control)) box->setState(*value == "True" ? 1 : 0);
  } else if (row->kind == kRowEditText) {
    if (TextField* f = controlAs<TextField>(row->control)) f->setStringValue(*value);
  } else if (row->kind == kRowPopUp) {
    PopUpButton* popUp = controlAs<PopUpButton>(row->control);
    if (!popUp) return 0;
    long index = popUp->indexOfItemWithRepresentedObject(*Value::makeString(*value));
    // The search goes by choice key, not by title. An unknown key leaves the current selection in
    // place.
    if (index < 0) {
      panelibLog("[PopUp] index is Not Found");
      return 1;
    }
    popUp->selectItemAtIndex(index);
  }
  return 0;
}

std::optional<std::string> getPPDValueFromControl(const PaneTableRow* row) {
  if (!row) return std::nullopt;
  if (row->kind == kRowCheckBox) {
    const Button* box = controlAs<Button>(row->control);
    if (!box) return std::nullopt;
    switch (box->state()) {
      case 0:
        return std::string("False");
      case 1:
        return std::string("True");
      // The mixed state gives no value and no log line; an unexpected state such as 5 gives no
      // value and logs "Error!(5)".
      case -1:
        return std::nullopt;
      default:
        panelibLog("Error!(" + std::to_string(box->state()) + ")");
        return std::nullopt;
    }
  }
  if (row->kind == kRowEditText) {
    const TextField* f = controlAs<TextField>(row->control);
    return f ? std::optional<std::string>(f->stringValue()) : std::nullopt;
  }
  if (row->kind == kRowPopUp) {
    const PopUpButton* popUp = controlAs<PopUpButton>(row->control);
    const platform::widgets::MenuItem* item = popUp ? popUp->selectedItem() : nullptr;
    if (!item || !item->representedObject || !item->representedObject->isString()) {
      return std::nullopt;
    }
    return item->representedObject->text();
  }
  return std::nullopt;
}

std::optional<std::string> getLocalizeValueFromPPD(ppd_file_t* ppd, const char* keyword,
                                                   const std::optional<std::string>& choice) {
  ppd_option_t* option = ppd && keyword ? ppdFindOption(ppd, keyword) : nullptr;
  if (!option || !choice) return std::nullopt;
  for (int i = 0; i < option->num_choices; ++i) {
    // Keys are compared with case, and the first equal one supplies the text.
    if (*choice == option->choices[i].choice) return ppdUtf8Text(option->choices[i].text);
  }
  return std::nullopt;
}

std::optional<std::string> getLocalizeValueFromControl(const PaneTableRow* row, ppd_file_t* ppd) {
  if (!row) return std::nullopt;
  if (row->kind == kRowCheckBox) {
    const Button* box = controlAs<Button>(row->control);
    if (!box || (box->state() != 0 && box->state() != 1)) return std::nullopt;
    bool on = box->state() == 1;
    std::optional<std::string> text =
        getLocalizeValueFromPPD(ppd, row->keyword, std::string(on ? "True" : "False"));
    // The PPD's own wording comes first, and "On" or "Off" stands in when the option or choice is
    // not found. A box in the mixed state was turned away above, so it gets no summary text.
    return text ? text : std::string(on ? "On" : "Off");
  }
  if (row->kind == kRowEditText) return getPPDValueFromControl(row);
  if (row->kind == kRowPopUp) {
    const PopUpButton* popUp = controlAs<PopUpButton>(row->control);
    if (!popUp || !popUp->selectedItem()) return std::nullopt;
    return popUp->titleOfSelectedItem();
  }
  return std::nullopt;
}

std::optional<std::string> getDefaultValueFromPPD(ppd_file_t* ppd, const char* keyword) {
  ppd_option_t* option = ppd && keyword ? ppdFindOption(ppd, keyword) : nullptr;
  // An option the PPD lacks gives no value, which is the sign for setDefaults to use its own rule
  // for the row's kind.
  return option ? ppdUtf8Text(option->defchoice) : std::nullopt;
}

void setDefaults(ppd_file_t* ppd, PaneTable* table) {
  forEachRow(table, [&](PaneTableRow& row) {
    std::optional<std::string> value = getDefaultValueFromPPD(ppd, row.keyword);
    if (!value) value = defaultWithoutPPD(row);
    // The row keeps the default even if the push fails or the control is missing. Every row up to
    // the end row is overwritten, so stored settings must be read after this call, not before.
    row.value = value;
    setPPDValueToControl(&row, value);
  });
}

}  // namespace panelib
