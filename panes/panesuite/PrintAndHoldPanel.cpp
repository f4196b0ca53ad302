// The print-and-hold panel.
#include "PrintAndHoldPanel.h"

#include <strings.h>

#include <iterator>

#include "IntegerValueFormatter.h"
#include "OSUtility.h"
#include "PaneSuiteBundle.h"
#include "StringValueFormatter.h"
#include "TraceLine.h"
#include "bundle/LocalizedFormat.h"

namespace panesuite {

namespace widgets = platform::widgets;
namespace values = platform::values;

namespace {

using Model = PrintAndHoldPanelModel;

// The modes in the rows of the mode matrix, and their localization keys.
const std::pair<const char*, const char*> kModes[] = {{"JRPrinter", "Off"},
                                                      {"JRConf", "ConfidentialPrint"},
                                                      {"JRReserve", "ReservePrint"},
                                                      {"JRVerify", "VerifyPrint"},
                                                      {"JRRepeat", "RepeatPrint"}};
// These numbers serve three lists at once: the rows of the matrix, kModes, and the option list
// built from kModes. Row 3 is kModes[3], "JRVerify", and also the Verify cell, so a new or moved
// mode has to be changed in all of them together.
constexpr long kRowOff = 0;
constexpr long kRowConfidential = 1;
constexpr long kRowReserve = 2;
constexpr long kRowVerify = 3;
constexpr long kRowRepeat = 4;

// A PIN is four digits from "0" to "9".
const std::vector<std::string> kPinForm = {"0", "9", "####"};
// Fills the placeholders of the message shown for a short PIN. The "4" repeats the length tested
// in showAlertMsg, so change both together.
const std::vector<std::string> kPinLength = {"0", "9", "4"};

// The text without white space around it (blanks, tabs, line ends, the
// no-break and the ideographic space).
std::string trimmed(const std::string& text) {
  // Returns the length in bytes of the space that starts at i, or with back the one that ends at
  // i, and 0 if there is none. An ideographic space gives 3.
  auto spaceAt = [&text](size_t i, bool back) -> size_t {
    static const char* const kSpaces[] = {" ",  "\t", "\n",       "\r",
                                          "\v", "\f", "\xC2\xA0", "\xE3\x80\x80"};
    // The wide spaces are compared as whole UTF-8 sequences, so no byte is cut out of another
    // character.
    for (const char* s : kSpaces) {
      size_t n = std::char_traits<char>::length(s);
      // The test i >= n comes first because i - n is unsigned and would wrap near the start of the
      // text.
      if (back ? (i >= n && text.compare(i - n, n, s) == 0) : text.compare(i, n, s) == 0) return n;
    }
    return 0;
  };
  size_t begin = 0, end = text.size();
  // For a blank, a no-break space, "ab" and a tab (6 bytes), begin goes 0, 1, 3 and end goes 6, 5,
  // which leaves "ab".
  for (size_t n; begin < end && (n = spaceAt(begin, false)) != 0;) begin += n;
  // In a text of nothing but spaces begin has already reached end, so this loop does not run and
  // the result is empty.
  for (size_t n; end > begin && (n = spaceAt(end, true)) != 0;) end -= n;
  return text.substr(begin, end - begin);
}

}  // namespace

PrintAndHoldPanelModel::PrintAndHoldPanelModel(std::shared_ptr<PPDDataStorage> store,
                                               std::shared_ptr<PrinterSettingHandler> handler)
    : PDEModel(std::move(store), std::move(handler)) {
  // The feature type is itself the index into kModes, so kModePrinter to kModeRepeat must keep the
  // values 0 to 4 in the order of that table.
  for (FeatureType type = kModePrinter; type <= kModeRepeat; ++type) {
    _featureTypePPDkeywordMap[type] = kModes[type].first;
  }
  _featureTypePPDkeywordMap[kLoggedInUser] = "JRLoggedInUsr";
  _featureTypePPDkeywordMap[kUserName] = "JRUSERNAME";
  _featureTypePPDkeywordMap[kHoldKey] = "JRHOLDKEY";
  // What is stored under this keyword is the key of one mode, such as "JRConf".
  _featureTypePPDkeywordMap[kPrintTo] = "PrintTo";
}

std::optional<OptionList> PrintAndHoldPanelModel::getOptionValuesForFeatureType(FeatureType type) {
  // Only the list of modes is made here, from kModes and the localized texts instead of the PPD.
  // Its order is that of the matrix rows, which modeAt and initUIMenuItem rely on when they index
  // it.
  if (type != kPrintTo) return PDEModel::getOptionValuesForFeatureType(type);
  OptionList modes;
  for (const auto& mode : kModes)
    modes.push_back(OptionEntry{mode.first, localizedString(mode.second)});
  return modes;
}

FeatureStrings PrintAndHoldPanelModel::getFeatureDisplayStrings() {
  FeatureStrings strings = PDEModel::getFeatureDisplayStrings();
  strings[kPrintTo] = localizedString("PrintTo:");
  strings[kUserName] = localizedString("username:");
  // The digits' range and the "####" pattern are put into the localized text, so the label tells
  // the user what form a PIN has.
  strings[kHoldKey] = platform::bundle::formatLocalized(localizedString("PIN:"), kPinForm);
  strings[kLoggedInUser] = localizedString("UseLoggedInUserName");
  return strings;
}

std::optional<std::string> PrintAndHoldPanelModel::getPanelName() {
  return localizedString("PrintTo:");
}

// The reverse of modeAt. Case is ignored, so "jrverify" gives 3; a missing or unknown mode gives
// the Off row, which is why the loop can start at row 1.
long PrintAndHoldPanelModel::rowForMode(const std::optional<std::string>& mode) {
  if (!mode) return kRowOff;
  for (long row = kRowConfidential; row <= kRowRepeat; ++row) {
    if (::strcasecmp(mode->c_str(), kModes[row].first) == 0) return row;
  }
  return kRowOff;
}

PrintAndHoldPanelController::PrintAndHoldPanelController(std::shared_ptr<PDEModel> model)
    : PDEController(std::move(model)) {
  _panelKind = "xq.quenby.print.pde.PaneSuite.PrintAndHoldKind";
  // Each string ties a control of the panel to its member, and the action names below do the same
  // for methods; they are matched as text, so a misspelling is not caught by the compiler.
  outlet("ibPrintAndHoldPanelView", &ibPrintAndHoldPanelView);
  outlet("ibmPrintAndHold", &ibmPrintAndHold);
  outlet("ibMatrixCellOff", &ibMatrixCellOff);
  outlet("ibMatrixCellConfidentialPrint", &ibMatrixCellConfidentialPrint);
  outlet("ibMatrixCellReservePrint", &ibMatrixCellReservePrint);
  outlet("ibMatrixCellVerifyPrint", &ibMatrixCellVerifyPrint);
  outlet("ibMatrixCellRepeatPrint", &ibMatrixCellRepeatPrint);
  outlet("ibbUseLoggedInUsr", &ibbUseLoggedInUsr);
  outlet("ibtUserName", &ibtUserName);
  outlet("ibtPin", &ibtPin);
  outlet("ibtPrintAndHoldLabel", &ibtPrintAndHoldLabel);
  outlet("ibtUserNameLabel", &ibtUserNameLabel);
  outlet("ibtPinLabel", &ibtPinLabel);
  registerAction("SetOptions:", [this](widgets::Object* s) { SetOptions(s); });
  registerAction("SelectLoggedInUserName:",
                 [this](widgets::Object* s) { SelectLoggedInUserName(s); });
  registerAction("SetUserName:", [this](widgets::Object* s) { SetUserName(s); });
  registerAction("SetPin:", [this](widgets::Object* s) { SetPin(s); });
  if (takeFeatureDictionaries("PrindAndHoldPanelController")) menuInitialized();
  // Runs before any view is loaded, so initPrintSettings may use stored values only and must not
  // touch a control.
  initPrintSettings();
}

// The fallback replaces a missing value only. A user name stored as "" comes back as "" and is not
// replaced by the login name.
std::string PrintAndHoldPanelController::currentOr(FeatureType type, const std::string& fallback) {
  return getDefaultOptionForFeatureType(type).value_or(fallback);
}

// Gives the key to store for a matrix row, or nullopt when there is no list or the row lies
// outside it; a negative row is caught before the cast to an unsigned type.
std::optional<std::string> PrintAndHoldPanelController::modeAt(long row) const {
  const OptionList* modes = optionList(Model::kPrintTo);
  if (!modes || row < 0 || static_cast<size_t>(row) >= modes->size()) return std::nullopt;
  return (*modes)[static_cast<size_t>(row)].key;
}

// Writes each of the four settings back with its current value, or with a default where it has
// none: the login name in use, an empty PIN, and mode Off. Repeating it changes nothing that is
// already stored.
void PrintAndHoldPanelController::initPrintSettings() {
  saveToPrintSettingWithoutConflictCheck(Model::kLoggedInUser,
                                         currentOr(Model::kLoggedInUser, "True"));
  saveToPrintSettingWithoutConflictCheck(
      Model::kUserName, currentOr(Model::kUserName, OSUtility::getLoggedInUserName()));
  saveToPrintSettingWithoutConflictCheck(Model::kHoldKey, currentOr(Model::kHoldKey, ""));
  saveToPrintSettingWithoutConflictCheck(Model::kPrintTo,
                                         currentOr(Model::kPrintTo, kModes[kRowOff].first));
}

widgets::View* PrintAndHoldPanelController::panelView() {
  // The interface is loaded once, while the labels, delegates and formatters below are set at
  // every call.
  if (!ibPrintAndHoldPanelView) loadPanelInterface("PrintAndHoldPanelView");
  initUIMenuItem();
  // As delegate of both fields the controller gets their edits through controlTextDidChange.
  ibtUserName->setDelegate(this);
  ibtPin->setDelegate(this);
  auto names = std::make_unique<StringValueFormatter>(32);
  names->setAlertMsgStyle(widgets::AlertStyle::Warning, "UserNameLimitMsg");
  // Has to come after initUIMenuItem, which puts a plain formatter on the same field; in the other
  // order this one with its own limit and warning would be lost.
  ibtUserName->setFormatter(std::move(names));
  return ibPrintAndHoldPanelView.get();
}

void PrintAndHoldPanelController::numericFieldFormatter() {
  ibtPin->setFormatter(std::make_unique<IntegerValueFormatter>());
}

void PrintAndHoldPanelController::stringFieldFormatter() {
  ibtUserName->setFormatter(std::make_unique<StringValueFormatter>());
}

// Works directly on the controls, so the view must have been loaded before.
void PrintAndHoldPanelController::initUIMenuItem() {
  numericFieldFormatter();
  stringFieldFormatter();
  if (_ppdFeatureDict) {
    setButtonLabel(ibbUseLoggedInUsr.get(), Model::kLoggedInUser);
    ibtPrintAndHoldLabel->setStringValue(formatLabelText(Model::kPrintTo).value_or(""));
    ibtPinLabel->setStringValue(displayString(Model::kHoldKey).value_or(""));
    ibtUserNameLabel->setStringValue(displayString(Model::kUserName).value_or(""));
  }
  if (const OptionList* modes = optionList(Model::kPrintTo)) {
    // The titles are read by index up to row 4, so a list shorter than kModes is left alone and
    // the cells keep the titles they have.
    if (modes->size() >= std::size(kModes)) {
      ibMatrixCellOff->title = (*modes)[kRowOff].value;
      ibMatrixCellRepeatPrint->title = (*modes)[kRowRepeat].value;
      ibMatrixCellReservePrint->title = (*modes)[kRowReserve].value;
      ibMatrixCellVerifyPrint->title = (*modes)[kRowVerify].value;
      ibMatrixCellConfidentialPrint->title = (*modes)[kRowConfidential].value;
    }
  }
  // Selects the cell only. Hiding the fields that a mode does not need is left to setPNHUILayout.
  ibmPrintAndHold->selectCellAt(
      static_cast<size_t>(Model::rowForMode(getDefaultOptionForFeatureType(Model::kPrintTo))), 0);
}

// Brings the controls in line with the settings, and stores each value again, so that a default
// which is shown is also the one stored.
void PrintAndHoldPanelController::setUIMenuItems() {
  if (!isMenuInitialized()) initUIMenuItem();
  std::string loggedIn = currentOr(Model::kLoggedInUser, "True");
  saveToPrintSettingWithoutConflictCheck(Model::kLoggedInUser, loggedIn);
  std::string userName = currentOr(Model::kUserName, OSUtility::getLoggedInUserName());
  ibtUserName->setStringValue(userName);
  saveToPrintSettingWithoutConflictCheck(Model::kUserName, userName);
  std::string holdKey = currentOr(Model::kHoldKey, "");
  saveToPrintSettingWithoutConflictCheck(Model::kHoldKey, holdKey);
  ibtPin->setStringValue(holdKey);
  // This stores the mode too: an unknown one such as "Foo" maps to row 0 and is replaced by the
  // key of that row.
  setPNHUILayout(Model::rowForMode(getDefaultOptionForFeatureType(Model::kPrintTo)));
  // The comparison is exact, so any spelling other than "True" counts as off.
  showLoggedInUser(loggedIn == "True");
}

// Changes the controls only; callers store the setting themselves. With the login name in use the
// name field stays in view but is greyed and cannot be edited.
void PrintAndHoldPanelController::showLoggedInUser(bool on) {
  widgets::Color color =
      on ? widgets::Color::DisabledControlText : widgets::Color::SelectedControlText;
  ibtUserName->setEditable(!on);
  ibtUserName->setTextColor(color);
  ibtUserNameLabel->setTextColor(color);
  ibbUseLoggedInUsr->setState(on ? widgets::kOnState : widgets::kOffState);
}

// Shows the fields that a mode needs, selects its cell and stores its key. Off needs neither
// field, Confidential needs the name and the PIN, the other three need the name alone.
void PrintAndHoldPanelController::setPNHUILayout(long row) {
  auto showUser = [this](bool shown) {
    ibbUseLoggedInUsr->setHidden(!shown);
    ibtUserName->setHidden(!shown);
    ibtUserNameLabel->setHidden(!shown);
  };
  auto showPin = [this](bool shown) {
    ibtPin->setHidden(!shown);
    ibtPinLabel->setHidden(!shown);
  };
  switch (row) {
    case kRowOff:
      showUser(false);
      showPin(false);
      ibmPrintAndHold->selectCellAt(kRowOff, 0);
      traceLine("PrindAndHoldPanelController::setPNHUILayout:PNH_OFF");
      break;
    case kRowConfidential:
      showUser(true);
      showPin(true);
      ibtPin->setEditable(true);
      ibtPin->setTextColor(widgets::Color::SelectedControlText);
      ibtPinLabel->setTextColor(widgets::Color::SelectedControlText);
      traceLine("PrindAndHoldPanelController::PNH_CONFIDENTIAL_PRN");
      break;
    case kRowReserve:
    case kRowVerify:
    case kRowRepeat:
      // The PIN is hidden but not cleared, neither in the field nor in the settings, so it is
      // there again when the user returns to Confidential.
      showUser(true);
      showPin(false);
      ibtPinLabel->setTextColor(widgets::Color::DisabledControlText);
      if (row == kRowReserve) traceLine("PrindAndHoldPanelController::PNH_RESERVE_PRN");
      if (row == kRowVerify) traceLine("PrindAndHoldPanelController::PNH_VERIFY_PRN");
      if (row == kRowRepeat) traceLine("PrindAndHoldPanelController::PNH_REPEATE_PRN");
      break;
    default:
      // A row outside the matrix, such as -1, becomes Off; cast to size_t below it would otherwise
      // turn into a huge row number.
      row = kRowOff;
      break;
  }
  ibmPrintAndHold->selectCellAt(static_cast<size_t>(row), 0);
  saveToPrintSettingWithoutConflictCheck(Model::kPrintTo, modeAt(row));
}

void PrintAndHoldPanelController::SetOptions(widgets::Object*) {
  // The row is read back from the matrix, so the sender is not needed.
  long row = ibmPrintAndHold->selectedRow();
  setPNHUILayout(row);
  traceLine("-PrindAndHoldPanelController::SetOptions [%ld]", row);
}

void PrintAndHoldPanelController::SelectLoggedInUserName(widgets::Object*) {
  bool on = ibbUseLoggedInUsr->state() == widgets::kOnState;
  showLoggedInUser(on);
  // These two spellings are the ones setUIMenuItems and summaryInfo compare with.
  saveToPrintSettingWithoutConflictCheck(Model::kLoggedInUser, on ? "True" : "False");
  // The login name is filled in only where the field is empty or holds nothing but spaces; a name
  // the user typed is kept.
  if (on && trimmed(ibtUserName->stringValue()).empty()) {
    std::string login = OSUtility::getLoggedInUserName();
    ibtUserName->setStringValue(login);
    saveToPrintSettingWithoutConflictCheck(Model::kUserName, login);
  }
}

void PrintAndHoldPanelController::SetUserName(widgets::Object* sender) {
  // A sender that is null or not a text field makes the cast null, and nothing is stored.
  if (auto* field = dynamic_cast<widgets::TextField*>(sender)) {
    saveToPrintSettingWithoutConflictCheck(Model::kUserName, field->stringValue());
  }
}

void PrintAndHoldPanelController::SetPin(widgets::Object* sender) {
  if (auto* field = dynamic_cast<widgets::TextField*>(sender)) {
    saveToPrintSettingWithoutConflictCheck(Model::kHoldKey, field->stringValue());
  }
}

// Stores at every change, so the settings are up to date even if the field never sends its action.
// The text goes in as typed; trimming serves only the tests for an empty name.
void PrintAndHoldPanelController::controlTextDidChange(widgets::TextField& field) {
  if (&field == ibtUserName.get()) {
    saveToPrintSettingWithoutConflictCheck(Model::kUserName, field.stringValue());
  } else if (&field == ibtPin.get()) {
    saveToPrintSettingWithoutConflictCheck(Model::kHoldKey, field.stringValue());
  }
}

// Stores nothing, since the actions and text changes have done so already; it only decides whether
// the panel may be left. False refuses, after an alert has told the user why, and the error string
// is not filled.
bool PrintAndHoldPanelController::saveValuesAndReturnError(std::string*) {
  long row = ibmPrintAndHold->selectedRow();
  if (row == kRowOff) return true;
  // The name is checked before the PIN, and a failure returns at once, so the user sees one alert
  // at a time.
  if (trimmed(ibtUserName->stringValue()).empty()) {
    showAlertMsg("", 1);
    return false;
  }
  // showAlertMsg returns true when it had to warn, so true here means that the PIN is too short.
  if (row == kRowConfidential && showAlertMsg("", 0)) return false;
  return true;
}

bool PrintAndHoldPanelController::restoreValuesAndReturnError(std::string* error) {
  // Comes first so that the inherited restore already finds a value for all four settings.
  initPrintSettings();
  return PDEController::restoreValuesAndReturnError(error);
}

// Returns true if an alert was shown. Code 1 asks for a user name and warns without a check,
// because the caller has made it; code 0 asks for a PIN and checks the length here.
bool PrintAndHoldPanelController::showAlertMsg(const std::string&, long forPNHOption) {
  if (forPNHOption == 1) {
    widgets::Alert alert;
    alert.alertStyle = widgets::AlertStyle::Warning;
    alert.messageText = localizedString("EnterUserNameMsg");
    alert.runModal();
    if (ibtUserName) widgets::giveFocus(*ibtUserName.get());
    return true;
  }
  if (forPNHOption == 0) {
    // Only the length counts: "123" brings up the alert, "1234" does not.
    if (ibtPin->length() >= 4) return false;
    widgets::Alert alert;
    alert.messageText =
        platform::bundle::formatLocalized(localizedString("EnterValidPinMsg"), kPinLength);
    alert.runModal();
    // Done after the alert has closed, so the user can type into the field straight away.
    if (ibtPin) widgets::giveFocus(*ibtPin.get());
    return true;
  }
  return false;
}

values::ValueRef PrintAndHoldPanelController::summaryInfo() {
  SummaryInfo summary;
  std::optional<std::string> mode = getDefaultOptionForFeatureType(Model::kPrintTo);
  const OptionList* modes = optionList(Model::kPrintTo);
  long row = Model::rowForMode(mode);
  // Without a list of modes the stored key itself is shown, or an empty text if there is none.
  // With a list, an unknown mode shows the text of the Off row.
  std::string modeText = modes && static_cast<size_t>(row) < modes->size()
                             ? (*modes)[static_cast<size_t>(row)].value
                             : mode.value_or("");
  summary.add(displayString(Model::kPrintTo), modeText);
  // The fallback is empty here, not "True" as elsewhere, so a missing setting is not reported as a
  // choice.
  std::string loggedIn = currentOr(Model::kLoggedInUser, "");
  summary.add(displayString(Model::kLoggedInUser), loggedIn);
  // While the login name is in use the summary asks the system for it and passes over the stored
  // user name.
  summary.add(displayString(Model::kUserName), loggedIn == "True"
                                                   ? OSUtility::getLoggedInUserName()
                                                   : currentOr(Model::kUserName, ""));
  summary.add(displayString(Model::kHoldKey), replaceWithAsterisk(ibtPin->stringValue()));
  return summary.dictionary();
}

}  // namespace panesuite
