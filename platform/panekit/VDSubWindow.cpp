// The colour plug-ins' modal dialogs.
#include "VDSubWindow.h"

#include "ControlAccess.h"
#include "PKPropertyLists.h"
#include "Trace.h"
#include "widgets/Button.h"
#include "widgets/PopUpButton.h"

namespace panekit {
namespace {

using panelib::controlAs;
using panelib::PDEControlData;
using platform::widgets::Application;
using platform::widgets::TextField;

// Runs a dialog modally and settles what happens to its values when it closes. willShow loads
// values, takes a snapshot of the controls and blocks until SpCloseWindow stops the modal run. OK
// saves to the ticket and, if the save box is on, to the user presets; Cancel puts the snapshot
// back. The shown_ flag tells a close through SpCloseWindow from a run that ended in another way.
bool checkBoxIsOn(panelib::CTbl* table, int id) {
  PDEControlData* row = id ? panelib::PDEControlDataGetByID(table, id) : nullptr;
  return row && panelib::PDEControlDataGetIntValue(row, true) == 1;
}

}  // namespace

VDSubWindow::VDSubWindow() {
  outlet("window", &mmWindow);
  registerAction("pkCloseOK:", [this](Object*) { SpCloseWindow(true); });
  registerAction("pkCloseCancel:", [this](Object*) { SpCloseWindow(false); });
}

bool VDSubWindow::CMIsSavePreference(bool* save) {
  int saveID = 0, dontShowID = 0;
  CMSetSaveControlID(&saveID, &dontShowID);
  bool on = checkBoxIsOn(table_.get(), saveID);
  if (save) *save = on;
  return on;
}

// enterKey_ and escKey_ are 0 when no such button was named, so id 0 must not match them.
void VDSubWindow::CMActEvent(Object*, int ControlID, bool*) {
  if (ControlID != 0 && ControlID == enterKey_) {
    SpCloseWindow(true);
  } else if (ControlID != 0 && ControlID == escKey_) {
    SpCloseWindow(false);
  }
}

std::string VDSubWindow::title() const {
  return mmWindow ? mmWindow->title() : std::string();
}

void VDSubWindow::setTitle(const std::string& text) {
  if (mmWindow) mmWindow->setTitle(text);
}

bool VDSubWindow::dontShowIsOn() {
  int saveID = 0, dontShowID = 0;
  CMSetSaveControlID(&saveID, &dontShowID);
  return checkBoxIsOn(table_.get(), dontShowID);
}

// Each entry points at a row inside table_, so the table must not be rebuilt between this call and
// restoreShownState.
void VDSubWindow::takeShownState() {
  shownState_.clear();
  if (!table_) return;
  for (PDEControlData& row : table_->rows) {
    if (!row.key || !row.control) continue;
    if (const TextField* f = controlAs<TextField>(row.control)) {
      shownState_.push_back({&row, 0, f->stringValue()});
    } else if (row.kind == panelib::kKindCheckBox || row.kind == panelib::kKindPopUp ||
               row.kind == panelib::kKindRadioGroup) {
      const platform::widgets::Control* c = controlAs<platform::widgets::Control>(row.control);
      shownState_.push_back({&row, c ? static_cast<int>(c->intValue()) : 0, std::string()});
    }
  }
}

void VDSubWindow::restoreShownState() {
  for (const ShownState& s : shownState_) {
    if (TextField* f = controlAs<TextField>(s.row->control)) {
      f->setStringValue(s.text);
    } else if (auto* c = controlAs<platform::widgets::Control>(s.row->control)) {
      c->setIntValue(s.index);
    }
  }
}

// Returns after the dialog has closed, or at once with kSubWindowNotShown when its do-not-show box
// is on or it has no window.
int VDSubWindow::willShow(Object*, bool UseDontShow) {
  if (UseDontShow && dontShowIsOn()) return kSubWindowNotShown;
  if (!mmWindow) {
    panelib::panelibLog("panekit: the dialog " + row_.outlet + " has no window");
    return kSubWindowNotShown;
  }
  if (!CMIsCommomSaveJobTicket()) {
    // A dialog that stays out of the ticket takes its values from the user presets each time it
    // opens.
    VDDictionaryRef user = CreateUserPlistVDDictionaryArgument(session_);
    pkLoad(user.get(), kContainerUserPresets, true);
  }
  // Taken before CMWillShow and the rules run, so a Cancel also undoes what those changed.
  takeShownState();
  CMWillShow();
  pkUpdate();
  shown_ = true;
  long code = Application::shared().runModalForWindow(*mmWindow.get());
  // SpCloseWindow clears shown_ before it stops the run. If it is still true here, the run ended
  // without that call, and the undo has to happen below.
  bool wasShown = shown_;
  shown_ = false;
  if (code == kSubWindowOK) return kSubWindowOK;
  // Closed without the dialog's own Cancel (aborted): as a Cancel.
  if (wasShown && code != kSubWindowCancel) {
    restoreShownState();
    pkLoad(pkTicket(), kContainerJobTicket, false);
  }
  return kSubWindowCancel;
}

// When the user turns the save box off, a stored true would turn it on again. The list is written
// just when it holds a boolean true for that key, so an OK with nothing to undo leaves it alone.
void VDSubWindow::forgetPreset() {
  int saveID = 0, dontShowID = 0;
  CMSetSaveControlID(&saveID, &dontShowID);
  PDEControlData* row = saveID ? panelib::PDEControlDataGetByID(table_.get(), saveID) : nullptr;
  if (!row || !row->key) return;
  VDDictionaryRef user =
      CreateUserPListDictionary(PDECoreProductOf(session_), PDECoreQueueOf(session_));
  const Value* kept = user ? user->find(*row->key) : nullptr;
  if (!kept || !kept->isBoolean() || !kept->boolValue()) return;
  user->set(*row->key, Value::makeBoolean(false));
  WriteUserPlistVDDictionaryArgument(session_, *user);
}

void VDSubWindow::SpCloseWindow(bool ok) {
  if (ok) {
    // The ticket is saved whether or not the presets are.
    pkSave(pkTicket(), kContainerJobTicket);
    bool save = false;
    if (CMIsSavePreference(&save) && save) {
      VDDictionaryRef user = CreateUserPlistVDDictionaryArgument(session_);
      if (user) {
        pkSave(user.get(), kContainerUserPresets);
        WriteUserPlistVDDictionaryArgument(session_, *user);
      }
    } else {
      forgetPreset();
    }
  } else {
    // The snapshot goes back first and the ticket is loaded over it, so where both have a value
    // the ticket's wins.
    restoreShownState();
    pkLoad(pkTicket(), kContainerJobTicket, false);
  }
  // The modal run is stopped just when this window is the one running. Closing without a run still
  // saves or restores.
  if (shown_ && mmWindow && Application::shared().isModal(*mmWindow.get())) {
    shown_ = false;
    Application::shared().stopModalWithCode(ok ? kSubWindowOK : kSubWindowCancel);
  }
}

}  // namespace panekit
