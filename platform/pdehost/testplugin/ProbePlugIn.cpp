// The host's probe: a small plug-in of the tests' own that works every
// layer the panes use. Its pane has a check box, a pop-up filled from the
// PPD, a text field of the bundle's own class, a secure field, a button that
// opens a modal window with OK and Cancel, and a button whose alert asks
// with two buttons; it keeps its values in the print settings and will not
// print with the name empty. Built twice under two names from this code.
#include "bundle/PluginBundle.h"
#include "interface/InterfaceLoader.h"
#include "pdehost/OnePanelPlugIn.h"
#include "widgets/Button.h"
#include "widgets/PopUpButton.h"
#include "widgets/TextField.h"
#include "widgets/Window.h"

#ifndef PROBE_NAME
#error "PROBE_NAME names this copy of the probe"
#endif

namespace {

using platform::values::Value;
using namespace platform::widgets;
namespace pde = platform::pdehost;

// A field class of the bundle's own: it keeps what it was given trimmed of
// blanks at the end of an edit session.
class ProbeTextField : public TextField {
 public:
  // Trailing blanks are cut before the base class gives its answer, so it works on the trimmed
  // text. "Bob  " becomes "Bob", leading blanks stay, and a text of blanks alone becomes empty,
  // which ProbePane::shouldPrint refuses.
  bool textShouldEndEditing(FieldEditor& editor) override {
    std::string t = stringValue();
    while (!t.empty() && t.back() == ' ') t.pop_back();
    setStringValue(t);
    return TextField::textShouldEndEditing(editor);
  }
};

// The constructor registers the outlets and actions by name, so the dialog must be built before
// loadInterface runs on it. The actions hold no pointer to the dialog: they only end the modal
// run, and their code comes back to probeNote from runModalForWindow.
class ProbeNoteDialog : public Object {
 public:
  ProbeNoteDialog() {
    outlet("noteWindow", &noteWindow);
    outlet("noteText", &noteText);
    outlet("noteOKButton", &noteOKButton);
    outlet("noteCancelButton", &noteCancelButton);
    // probeNote takes over the note for code 1 alone, so the two places must agree on it.
    registerAction("noteOK:", [](Object*) { Application::shared().stopModalWithCode(1); });
    registerAction("noteCancel:", [](Object*) { Application::shared().stopModalWithCode(0); });
  }
  Outlet<Window> noteWindow;
  Outlet<TextField> noteText;
  Outlet<Button> noteOKButton;
  Outlet<Button> noteCancelButton;
};

// The print settings behind callback_ are the lasting store and the controls a working copy:
// restoring fills the controls, and user actions, ended edits, saving and printing write them back
// through writeSettings. The outlets are empty until panelView has loaded the interface, so it has
// to run before the methods that use the controls.
class ProbePane : public pde::PDEPanel, public TextFieldDelegate {
 public:
  ProbePane(std::shared_ptr<pde::PDEPlugInCallback> callback,
            std::shared_ptr<platform::bundle::PluginBundle> bundle)
      : callback_(std::move(callback)), bundle_(std::move(bundle)) {
    outlet("probeView", &probeView);
    outlet("probeCheck", &probeCheck);
    outlet("probeMode", &probeMode);
    outlet("probeText", &probeText);
    outlet("probePin", &probePin);
    outlet("probeNoteLabel", &probeNoteLabel);
    outlet("probeModeLabel", &probeModeLabel);
    outlet("probeNameLabel", &probeNameLabel);
    outlet("probeNoteButton", &probeNoteButton);
    outlet("probeResetButton", &probeResetButton);
    // The actions capture this, so they are valid only as long as this very pane object lives.
    registerAction("probeAction:", [this](Object* sender) { probeAction(sender); });
    registerAction("probeNote:", [this](Object*) { probeNote(); });
    registerAction("probeReset:", [this](Object*) { probeReset(); });
  }

  View* panelView() override {
    // The interface is loaded on the first call only; later calls answer the same view with
    // whatever its controls hold.
    if (!probeView) {
      platform::interface::loadInterface(*bundle_, "ProbePane", *this);
      // The menu must have its items before a restore, which looks the stored mode up among them.
      fillModes();
    }
    return probeView.get();
  }
  std::string panelName() override { return bundle_->localizedString("PanelTitle"); }
  std::string panelKind() override { return std::string("xq.veldora.test.") + PROBE_NAME; }

  bool restoreValuesAndReturnError(std::string*) override {
    // Only the exact text "True" turns the box on; a missing setting reads as empty and turns it
    // off.
    probeCheck->setState(setting("ProbeCheck") == "True" ? kOnState : kOffState);
    // The lookup goes by the choice keyword kept in each item, not by the title shown. A keyword
    // the menu lacks gives a negative index and leaves the selection as it is.
    long index = probeMode->indexOfItemWithRepresentedObject(*Value::makeString(storedMode()));
    if (index >= 0) probeMode->selectItemAtIndex(index);
    probeText->setStringValue(setting("ProbeText"));
    probePin->setStringValue(setting("JRHOLDKEY"));
    probeNoteLabel->setStringValue(setting("ProbeNote"));
    // Comes after the check box is restored, because its state decides what is enabled.
    enableControls();
    return true;
  }

  bool saveValuesAndReturnError(std::string*) override {
    writeSettings();
    return true;
  }

  bool shouldPrint() override {
    // Written before the name is tested, so the settings match the pane even when printing is
    // refused.
    writeSettings();
    if (!probeText->stringValue().empty()) return true;
    Alert alert;
    alert.messageText = bundle_->localizedString("EmptyName");
    alert.informativeText = bundle_->localizedString("EmptyNameHint");
    alert.runModal();
    return false;
  }

  // The text fields' values reach the settings at the end of each edit.
  void controlTextDidEndEditing(TextField&) override { writeSettings(); }

  platform::values::ValueRef summaryInfo() override {
    auto summary = Value::makeDictionary();
    // The array repeats the titles in the order of the add calls, and is handed over under
    // kSummaryDisplayOrder so that the rows can be shown in that order.
    auto order = Value::makeArray();
    auto add = [&](const std::string& key, const std::string& text) {
      std::string title = bundle_->localizedString(key);
      order->append(Value::makeString(title));
      summary->set(title, Value::makeString(text));
    };
    add("CheckTitle", probeCheck->state() == kOnState ? "On" : "Off");
    add("ModeTitle", probeMode->titleOfSelectedItem());
    add("NameTitle", probeText->stringValue());
    // The summary shows the length of the PIN but not its text: four characters give "****".
    add("PinTitle", std::string(probePin->length(), '*'));
    summary->set(pde::kSummaryDisplayOrder, order);
    return summary;
  }

  // The one key named here is also the one PPDOptionKeyValueDidChange reacts to; a further option
  // needs both.
  platform::values::ValueRef supportedPPDOptionKeys() override {
    auto keys = Value::makeArray();
    keys->append(Value::makeString("ProbeMode"));
    return keys;
  }

  void PPDOptionKeyValueDidChange(const std::string& key, const std::string& choice) override {
    if (key != "ProbeMode") return;
    long index = probeMode->indexOfItemWithRepresentedObject(*Value::makeString(choice));
    if (index >= 0) probeMode->selectItemAtIndex(index);
    // Runs even when the choice is not in the menu; what is stored then is the mode still
    // selected.
    writeSettings();
  }

  Outlet<View> probeView;
  Outlet<Button> probeCheck;
  Outlet<PopUpButton> probeMode;
  Outlet<TextField> probeText;
  Outlet<TextField> probePin;
  Outlet<TextField> probeNoteLabel;
  Outlet<TextField> probeModeLabel;
  Outlet<TextField> probeNameLabel;
  Outlet<Button> probeNoteButton;
  Outlet<Button> probeResetButton;

 private:
  // A missing value and one that is no string both read as empty, so callers cannot tell them from
  // a stored empty string.
  std::string setting(const std::string& key) const {
    auto v = callback_->printSettings()->getValue(key);
    return v && v->isString() ? v->text() : std::string();
  }

  // The mode in the settings, else the PPD's marked choice.
  std::string storedMode() const {
    std::string mode = setting("ProbeMode");
    ppd_file_t* ppd = callback_->ppdFile();
    ppd_choice_t* marked = ppd ? ppdFindMarkedChoice(ppd, "ProbeMode") : nullptr;
    // A stored mode wins over the PPD. With nothing stored and "Fine" marked the answer is "Fine";
    // with neither it is empty.
    return mode.empty() && marked ? marked->choice : mode;
  }

  void store(const std::string& key, const std::string& value) {
    callback_->printSettings()->setValue(key, Value::makeString(value));
  }

  void fillModes() {
    ppd_file_t* ppd = callback_->ppdFile();
    ppd_option_t* option = ppd ? ppdFindOption(ppd, "ProbeMode") : nullptr;
    probeMode->removeAllItems();
    // Without a PPD or this option the pop-up stays empty and hidden, and the rest of the pane
    // works on.
    if (!option) {
      probeMode->setHidden(true);
      return;
    }
    for (int i = 0; i < option->num_choices; ++i) {
      MenuItem* item = probeMode->addItemWithTitle(option->choices[i].text);
      // The title is for the reader; the choice keyword travels with the item, and selectedMode,
      // the settings and the PPD calls use that.
      item->representedObject = Value::makeString(option->choices[i].choice);
    }
  }

  std::string selectedMode() const {
    MenuItem* item = probeMode->selectedItem();
    return item && item->representedObject ? item->representedObject->text() : std::string();
  }

  // Only the look and the editing depend on the check box: a PIN typed earlier stays in its field
  // when the box goes off, and writeSettings still stores it.
  void enableControls() {
    bool on = probeCheck->state() == kOnState;
    probePin->setEnabled(on);
    probeNoteLabel->setTextColor(on ? Color::Black : Color::Grey);
  }

  void writeSettings() {
    store("ProbeCheck", probeCheck->state() == kOnState ? "True" : "False");
    // With no mode selected the key is left alone, so a mode already in the settings is not
    // overwritten by an empty one.
    if (!selectedMode().empty()) store("ProbeMode", selectedMode());
    store("ProbeText", probeText->stringValue());
    store("JRHOLDKEY", probePin->stringValue());
    store("ProbeNote", probeNoteLabel->stringValue());
  }

  void probeAction(Object* sender) {
    if (sender == probeMode.get()) {
      std::string mode = selectedMode();
      // The host is asked before anything is stored. That is why storedMode still gives the old
      // choice after a refusal, and why the return skips writeSettings.
      if (!callback_->willChangePPDOptionKeyValue("ProbeMode", mode)) {
        // Refused: back to the stored choice.
        long index = probeMode->indexOfItemWithRepresentedObject(*Value::makeString(storedMode()));
        probeMode->selectItemAtIndex(index);
        return;
      }
      // Keeps the PPD's mark in step with the pop-up, since storedMode falls back on that mark.
      ppdMarkOption(callback_->ppdFile(), "ProbeMode", mode.c_str());
    }
    enableControls();
    writeSettings();
  }

  void probeNote() {
    ProbeNoteDialog dialog;
    platform::interface::loadInterface(*bundle_, "ProbeNote", dialog);
    if (!dialog.noteWindow) return;
    // The dialog edits a copy of the note. The label and the settings change only after OK, so
    // Cancel needs no undoing.
    dialog.noteText->setStringValue(probeNoteLabel->stringValue());
    if (Application::shared().runModalForWindow(*dialog.noteWindow.get()) == 1) {
      probeNoteLabel->setStringValue(dialog.noteText->stringValue());
      writeSettings();
    }
  }

  void probeReset() {
    Alert alert;
    alert.messageText = bundle_->localizedString("ResetQuestion");
    // The order counts: Reset is added first, so it is the answer kAlertFirstButtonReturn stands
    // for. Any other answer leaves the pane untouched.
    alert.addButtonWithTitle(bundle_->localizedString("Reset"));
    alert.addButtonWithTitle(bundle_->localizedString("Cancel"));
    if (alert.runModal() != kAlertFirstButtonReturn) return;
    // Name, PIN and note are emptied; the check box and the mode keep their values and are written
    // again unchanged.
    probeText->setStringValue("");
    probePin->setStringValue("");
    probeNoteLabel->setStringValue("");
    writeSettings();
  }

  std::shared_ptr<pde::PDEPlugInCallback> callback_;
  std::shared_ptr<platform::bundle::PluginBundle> bundle_;
};

using ProbePlugIn = pde::OnePanelPlugIn<ProbePane>;

}  // namespace

// A host with another entry version gets -1 before anything is registered. The principal class is
// set by the same name the plug-in was added under, so the two strings must stay equal.
VELDORA_PANE_BUNDLE_ENTRY {
  if (version != platform::bundle::kBundleEntryVersion) return -1;
  auto& classes = registration->classes();
  classes.add("ProbePlugIn", "NSObject", maker<ProbePlugIn>());
  classes.add("ProbeTextField", "NSTextField", maker<ProbeTextField>());
  registration->setPrincipalClass("ProbePlugIn");
  return 0;
}
