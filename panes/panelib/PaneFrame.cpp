// The frame of the mono panes.
#include "PaneFrame.h"

#include "AdminProbe.h"
#include "EditInfo.h"
#include "JobTicket.h"
#include "TicketStore.h"
#include "Trace.h"
#include "UIConstraints.h"
#include "VDTextField.h"
#include "interface/InterfaceLoader.h"
#include "system/UserAccount.h"
#include "widgets/TextField.h"

namespace panelib {
namespace {

using platform::values::Value;
using platform::widgets::NotificationCenter;

// Keeps one print-dialog pane in step with the host's print settings. initWithCallback builds the
// tables through the pane's ControlTable, fills the rows with defaults and lets stored settings
// replace them. After that, user actions, host changes, paper changes, saving and printing all
// pass through updateUI, which starts by writing the rows out. A new value must therefore be in
// its row before updateUI runs, or the older row value wins and goes back into the control.
constexpr const char* kLoginNameKey = "xq.veldora.printers.T9.loginName";

bool isSecureField(const PaneTableRow& row) {
  return row.control && row.control->isKindOfClass("NSSecureTextField");
}

// The keyword alone decides this, not the control. Callers ask it before isSecureField, so a
// secure field of digits takes the number path.
bool isDigits(const PaneTableRow& row) {
  return GetEditTextType(row.keyword) == kEditDigits;
}

// Visitors may use row.keyword unchecked, since labels and rows without a key are skipped. A
// return inside a visitor ends that row only, not the walk.
template <class Visit>
void forEachValueRow(PaneTable* table, Visit visit) {
  if (!table) return;
  for (PaneTableRow& row : *table) {
    if (row.kind == kRowEnd) return;
    if (row.kind != kRowLabel && row.keyword) visit(row);
  }
}

}  // namespace

PDEPaneFrame::PDEPaneFrame(const PaneFrameSetup& setup) : setup_(setup) {
  outlet("pdeView", &pdeView);
}

PDEPaneFrame::~PDEPaneFrame() {
  // The registered lambda holds this, so the observer has to go before the members it uses. A pane
  // whose initWithCallback failed was not registered, hence the flag.
  if (observing_) NotificationCenter::defaultCenter().removeObserver(this);
  ReleaseUIConstrainstPPDListForEveryUserPaneArgument(&mCoreContext.CstList);
  UIConstraintsPPDFinalize(&mCoreContext.CstList);
  CTblRelease(&mCTLtableRef);
  paneTable.reset();
}

void PDEPaneFrame::log(const std::string& what) const {
  panelibLog(std::string("[") + setup_.name + "]" + what);
}

void PDEPaneFrame::loadInterface() {
  if (pluginBundle) {
    platform::interface::loadInterface(*pluginBundle, setup_.interfaceFile, *this, kMonoModelKey);
  }
}

bool PDEPaneFrame::initWithCallback(std::shared_ptr<platform::pdehost::PDEPlugInCallback> callback,
                                    std::shared_ptr<platform::bundle::PluginBundle> bundle) {
  pdePluginCallbackObject = std::move(callback);
  // A null callback leaves ppd null, and then ControlTable is not run here and the call ends in
  // the failure exit below.
  ppd = pdePluginCallbackObject ? pdePluginCallbackObject->ppdFile() : nullptr;
  pluginBundle = std::move(bundle);
  flagAdmin = VDPropertyIsWritable();
  if (ppd) {
    loadInterface();
    ControlTable();
  }
  // The session points at members of this object, and mVDSession points at the session, so these
  // addresses hold only while the pane stays where it was built.
  mSession =
      SessionRecord{nullptr, pdePluginCallbackObject.get(), &mCoreContext, pluginBundle.get()};
  mVDSession = &mSession;
  PDECoreOnInitialize(mVDSession);
  UIConstraintsPPDInitializeArgument(ppd, &mCoreContext.CstList);
  mPPDCstTable = CreateUIConstrainstPPDListForEveryUserPaneArgument(
      setup_.keyTable, &mPPDCstTableCount, &mCoreContext.CstList);
  // By now the constraint list has been set up even if no pane table exists; the destructor
  // releases it on this path too.
  if (!paneTable) {
    pdePluginCallbackObject.reset();
    pluginBundle.reset();
    return false;
  }
  // Defaults come first because the later read skips keys that are not in the settings: such a row
  // keeps its default, while a stored string replaces it.
  setDefaults(ppd, paneTable.get());
  NotificationCenter::defaultCenter().addObserver(
      this, platform::pdehost::kPaperDidChangeNotification, nullptr,
      [this](const platform::widgets::Notification& n) { updatePaperSize(n); });
  observing_ = true;
  // This has to precede updateUI, whose first step would otherwise write the defaults over the
  // stored settings.
  getPPDSettingsFromPrintSettings();
  updateUI();
  return true;
}

void PDEPaneFrame::writePPDSettingsToPrintSettings() {
  if (!pdePluginCallbackObject) return;
  ValueRef dictionary = ticketGetModelDictionary(pdePluginCallbackObject->printSettings(),
                                                 pdePluginCallbackObject->printSession());
  if (!dictionary) return;
  forEachValueRow(paneTable.get(), [&](const PaneTableRow& row) {
    // A row without a value leaves its key in the dictionary as it was; it does not clear it.
    if (!row.value) return;
    // Check boxes and pop-ups go in as plain strings such as "True". An empty edit text is also
    // stored plainly, and the reading side matches this by not decoding an empty string.
    if (row.kind != kRowEditText || row.value->empty()) {
      dictionary->set(row.keyword, Value::makeString(*row.value));
    } else if (isDigits(row)) {
      SaveEditTextNumber(dictionary.get(), row.keyword, *row.value);
    } else if (isSecureField(row)) {
      SaveEditTextPassword(dictionary.get(), row.keyword, setup_.passwordFirst,
                           setup_.passwordSecond, *row.value);
    } else {
      SaveEditText(dictionary.get(), row.keyword, *row.value);
    }
  });
  // This entry has no row behind it: each write sets it anew from the full name of the current
  // account.
  dictionary->set(kLoginNameKey,
                  Value::makeString(platform::system::currentUserAccount().fullName));
}

void PDEPaneFrame::getPPDSettingsFromPrintSettings() {
  if (!pdePluginCallbackObject) return;
  ValueRef dictionary = ticketGetModelDictionary(pdePluginCallbackObject->printSettings(),
                                                 pdePluginCallbackObject->printSession());
  if (!dictionary) return;
  forEachValueRow(paneTable.get(), [&](PaneTableRow& row) {
    const Value* stored = dictionary->find(row.keyword);
    // A key that is absent or not a string leaves the row's value alone, which is how defaults
    // survive the read.
    if (!stored || !stored->isString()) return;
    std::string value = stored->text();
    if (row.kind == kRowEditText && !value.empty()) {
      std::optional<std::string> decoded;
      if (isDigits(row)) {
        LoadEditTextNumber(dictionary.get(), row.keyword, &decoded);
      } else if (isSecureField(row)) {
        LoadEditTextPassword(dictionary.get(), row.keyword, setup_.passwordFirst,
                             setup_.passwordSecond, &decoded);
      } else {
        LoadEditText(dictionary.get(), row.keyword, &decoded);
      }
      // If the load gave no decoded text, the row takes the stored string as it stands.
      if (decoded) value = *decoded;
    }
    row.value = value;
  });
}

platform::widgets::View* PDEPaneFrame::panelView() {
  if (!pdeView) {
    loadInterface();
    if (!paneTable) ControlTable();
  }
  return pdeView.get();
}

std::string PDEPaneFrame::panelName() {
  // The title is kept only once a bundle has supplied it; a call made without a bundle answers the
  // empty string and a later one tries again.
  if (!thePDEName && pluginBundle) thePDEName = pluginBundle->localizedString("PDETitle");
  return thePDEName.value_or(std::string());
}

platform::values::ValueRef PDEPaneFrame::supportedPPDOptionKeys() {
  return CustomSupportedPPDOptionKeys(paneTable.get());
}

void PDEPaneFrame::PPDOptionKeyValueDidChange(const std::string& key, const std::string& choice) {
  if (paneTable) {
    for (PaneTableRow& row : *paneTable) {
      if (row.kind == kRowEnd) break;
      // The host's key is matched against titleKey, not the settings keyword, and the first
      // matching row takes the choice. updateUI then carries it to the settings and the control.
      if (row.kind != kRowLabel && row.titleKey && key == row.titleKey) {
        row.value = choice;
        break;
      }
    }
  }
  updateUI();
}

bool PDEPaneFrame::saveValuesAndReturnError(std::string*) {
  updateUI();
  // The answer is not used, so a required field left empty does not stop saving; it is shouldPrint
  // that acts on the result.
  ErrorCheck(false);
  return true;
}

bool PDEPaneFrame::restoreValuesAndReturnError(std::string*) {
  setDefaults(ppd, paneTable.get());
  if (paneTable) getPPDSettingsFromPrintSettings();
  updateUI();
  return true;
}

bool PDEPaneFrame::shouldPrint() {
  updateUI();
  bool ok = ErrorCheck(true);
  // The copy to the root waits for the check to pass, and updateUI above has already put the
  // current rows into the settings being copied.
  if (ok && pdePluginCallbackObject) {
    ticketCopyToRoot(pdePluginCallbackObject->printSettings(),
                     pdePluginCallbackObject->printSession());
  }
  return ok;
}

bool PDEPaneFrame::shouldHide() {
  if (paneTable) {
    for (PaneTableRow& row : *paneTable) {
      if (row.kind == kRowEnd) break;
      auto* field = dynamic_cast<platform::widgets::TextField*>(row.control);
      if (row.kind == kRowEditText && field && field->isEnabled()) field->abortEditing();
    }
  }
  return true;
}

void PDEPaneFrame::summarySupport(int index, Value* summary, Value* order) {
  // The negative test comes before the cast to size_t, which would turn -1 into a huge index. With
  // 5 rows, index 4 is accepted and 5 is refused.
  if (!paneTable || !summary || !order || index < 0 ||
      static_cast<size_t>(index) >= paneTable->size()) {
    return;
  }
  const PaneTableRow& row = (*paneTable)[static_cast<size_t>(index)];
  std::optional<std::string> title;
  if (row.titleKey && pluginBundle) title = pluginBundle->localizedString(row.titleKey);
  std::optional<std::string> text = getLocalizeValueFromControl(&row, ppd);
  // Title and text go in together or not at all, because the title listed in order is also the key
  // of the text in summary.
  if (!title || !text) return;
  order->append(Value::makeString(*title));
  summary->set(*title, Value::makeString(*text));
}

platform::values::ValueRef PDEPaneFrame::summaryOf(const std::vector<int>& rows) {
  auto summary = Value::makeDictionary();
  if (!paneTable) {
    log("summaryInfo");
    return summary;
  }
  auto order = Value::makeArray();
  for (int row : rows) summarySupport(row, summary.get(), order.get());
  summary->set(platform::pdehost::kSummaryDisplayOrder, order);
  return summary;
}

void PDEPaneFrame::UpdateCST() {
  if (!mPPDCstTable) return;
  mEnableALL(mCTLtableRef.get());
  UpdateUIConstraintsPPDArgument(mPPDCstTable, mPPDCstTableCount, setup_.keyTable, 1,
                                 mCTLtableRef.get(), mVDSession);
}

void PDEPaneFrame::updateUI() {
  // Writing first makes the rows count over what was stored. The read after UpdateCST then brings
  // in whatever the dictionary holds once the constraints have run.
  writePPDSettingsToPrintSettings();
  UpdateCST();
  getPPDSettingsFromPrintSettings();
  if (!paneTable) {
    log("updateUI");
    return;
  }
  for (PaneTableRow& row : *paneTable) {
    if (row.kind == kRowEnd) break;
    if (!row.value) continue;
    setPPDValueToControl(&row, row.value);
    if (row.kind != kRowEditText) continue;
    // The row takes back the text the field really holds after the push, and the binding's old
    // value is set to the same text. Without a text field the row becomes empty, and later writes
    // skip its key.
    row.value = getPPDValueFromControl(&row);
    if (VDTextFieldBinding* field = VDTextFieldBindingOf(row.control)) {
      field->setOldValue(row.value.value_or(std::string()));
    }
  }
  EnableControls();
}

void PDEPaneFrame::paneAction(platform::widgets::Object* sender) {
  if (!paneTable) {
    log("Action");
    return;
  }
  CTbl* table = mCTLtableRef.get();
  if (PDEControlData* row = PDEControlDataGetByID(table, CTblGetID(table, sender))) {
    UpdateTicketWithPDEControl(row, mVDSession);
  }
  if (PaneTableRow* row = rowOf(sender)) {
    // The control must be read before updateUI. If a box goes from "False" to "True" and its row
    // still says "False", the refresh would set the box back to 0.
    if (row->kind != kRowLabel) row->value = getPPDValueFromControl(row);
  }
  updateUI();
}

void PDEPaneFrame::storeChoice(const PaneTableRow& row, const std::string& choice) {
  if (row.keyword) PDECustomSetJobTicketPPDDict(mVDSession, row.keyword, choice);
}

PaneTableRow* PDEPaneFrame::rowOf(const platform::widgets::Object* control) {
  // A null table also gives -1, so the dereference below is reached only with a table. The pointer
  // holds as long as the vector is not resized.
  int index = searchTableIndex(paneTable.get(), control);
  return index < 0 ? nullptr : &(*paneTable)[static_cast<size_t>(index)];
}

}  // namespace panelib
