// The job-accounting panel.
#include "TolverningPanel.h"

#include <strings.h>

#include <tuple>

#include "OSUtility.h"
#include "PaneSuiteBundle.h"
#include "StringValueFormatter.h"
#include "TraceLine.h"

namespace panesuite {

namespace widgets = platform::widgets;
namespace values = platform::values;

namespace {

using Model = TolverningPanelModel;

// An account code the user has not given yet.
const char* const kNoCode = "XXXX";

}  // namespace

// Ties each of the four features to its PPD keyword. The rest of the panel names features by type
// only, so a keyword is changed here and nowhere else in the panel.
TolverningPanelModel::TolverningPanelModel(std::shared_ptr<PPDDataStorage> store,
                                           std::shared_ptr<PrinterSettingHandler> handler)
    : PDEModel(std::move(store), std::move(handler)) {
  _featureTypePPDkeywordMap[kEnable] = "QNEnableJobAcc";
  _featureTypePPDkeywordMap[kUserID] = "JAUSERID";
  _featureTypePPDkeywordMap[kAccount] = "JAACCTNUM";
  _featureTypePPDkeywordMap[kDepartment] = "JADEPTNUM";
}

// Starts from the base model's strings and sets the four accounting entries on top, so entries for
// other types are kept.
FeatureStrings TolverningPanelModel::getFeatureDisplayStrings() {
  FeatureStrings strings = PDEModel::getFeatureDisplayStrings();
  strings[kEnable] = localizedString("enableTolverning");
  strings[kUserID] = localizedString("jobAccUserID");
  strings[kAccount] = localizedString("tolvernCode");
  strings[kDepartment] = localizedString("jobAccDeptCode");
  return strings;
}

std::optional<std::string> TolverningPanelModel::getPanelName() {
  return localizedString("tolverning");
}

// The outlets and the action are registered here, before panelView loads the interface. The
// registered names are plain strings that the compiler cannot check, so renaming a member does not
// rename its outlet.
TolverningPanelController::TolverningPanelController(std::shared_ptr<PDEModel> model)
    : PDEController(std::move(model)) {
  _panelKind = "xq.quenby.print.pde.PaneSuite.TolverningKind";
  outlet("_ibTolverningPanelView", &_ibTolverningPanelView);
  outlet("_ibEnableTolverningCheckBox", &_ibEnableTolverningCheckBox);
  outlet("_ibUserNameTextBox", &_ibUserNameTextBox);
  outlet("_ibUserNameLabel", &_ibUserNameLabel);
  outlet("_ibAccountCodeTextBox", &_ibAccountCodeTextBox);
  outlet("_ibAccountCodeLabel", &_ibAccountCodeLabel);
  outlet("_ibDepartmentCodeTextBox", &_ibDepartmentCodeTextBox);
  outlet("_ibDepartmentCodeLabel", &_ibDepartmentCodeLabel);
  registerAction("enableTolverningActionHandler:",
                 [this](widgets::Object* s) { enableTolverningActionHandler(s); });
  initLocalInfo();
}

void TolverningPanelController::initLocalInfo() {
  // The menus are never marked initialised: every refresh fills them anew.
  takeFeatureDictionaries("TolverningPanelController");
}

// The interface is loaded only while the view outlet is empty, but the values are refreshed and
// new formatters installed on every call.
widgets::View* TolverningPanelController::panelView() {
  if (!_ibTolverningPanelView) loadPanelInterface("TolverningPanelView");
  initUIMenuItem();
  // The user name may have 64 UTF-16 units and the two codes 32 each. Every field has its own
  // alert key, so a refusal names the limit of the field being edited.
  const std::tuple<widgets::TextField*, size_t, const char*> fields[] = {
      {_ibUserNameTextBox.get(), 64, "userIDLimitMsg"},
      {_ibAccountCodeTextBox.get(), 32, "userAcctNumLimitMsg"},
      {_ibDepartmentCodeTextBox.get(), 32, "userWarnDeptNumLimitMsg"}};
  for (const auto& [field, maximum, alertKey] : fields) {
    if (!field) continue;
    // As delegate, this controller gets the edits in controlTextDidChange, which copies them to
    // the settings.
    field->setDelegate(this);
    auto formatter = std::make_unique<StringValueFormatter>(maximum);
    formatter->setAlertMsgStyle(widgets::AlertStyle::Warning, alertKey);
    field->setFormatter(std::move(formatter));
  }
  return _ibTolverningPanelView.get();
}

// Works in two passes: first every feature gets a value in the print settings, with a fallback
// where none is known, then the controls are filled by asking for the values again. Keep that
// order, so that the fallbacks are stored before the controls read them.
void TolverningPanelController::initUIMenuItem() {
  auto current = [this](FeatureType type) { return getDefaultOptionForFeatureType(type); };
  saveToPrintSettingWithoutConflictCheck(Model::kEnable, current(Model::kEnable).value_or("False"));
  std::optional<std::string> userID = current(Model::kUserID);
  // Only a missing user ID is replaced by the login name. One that is present but empty is kept as
  // it is.
  saveToPrintSettingWithoutConflictCheck(Model::kUserID,
                                         userID ? *userID : OSUtility::getLoggedInUserName());
  saveToPrintSettingWithoutConflictCheck(Model::kAccount,
                                         current(Model::kAccount).value_or(kNoCode));
  saveToPrintSettingWithoutConflictCheck(Model::kDepartment,
                                         current(Model::kDepartment).value_or(kNoCode));
  // Without feature dictionaries the labels keep the texts they already have.
  if (_ppdFeatureDict) {
    setButtonLabel(_ibEnableTolverningCheckBox.get(), Model::kEnable);
    _ibUserNameLabel->setStringValue(formatLabelText(Model::kUserID).value_or(""));
    _ibAccountCodeLabel->setStringValue(formatLabelText(Model::kAccount).value_or(""));
    _ibDepartmentCodeLabel->setStringValue(formatLabelText(Model::kDepartment).value_or(""));
  }
  std::optional<std::string> enabled = current(Model::kEnable);
  // The comparison ignores case, so "TRUE" and "true" also switch accounting on. Any other text,
  // or no value, means off.
  bool on = enabled && ::strcasecmp(enabled->c_str(), "True") == 0;
  _ibEnableTolverningCheckBox->setState(on ? widgets::kOnState : widgets::kOffState);
  _ibUserNameTextBox->setStringValue(current(Model::kUserID).value_or(""));
  _ibAccountCodeTextBox->setStringValue(current(Model::kAccount).value_or(""));
  _ibDepartmentCodeTextBox->setStringValue(current(Model::kDepartment).value_or(""));
  enableFields(on);
  // Writes the state back in one spelling: a value of "TRUE" is stored as "True", and an
  // unrecognised one as "False".
  saveToPrintSettingWithoutConflictCheck(Model::kEnable, on ? "True" : "False");
}

// Only the enabled state of the boxes and labels changes. Their texts stay, so switching
// accounting off and on again loses nothing the user entered.
void TolverningPanelController::enableFields(bool on) {
  for (widgets::TextField* field :
       {_ibUserNameTextBox.get(), _ibAccountCodeTextBox.get(), _ibDepartmentCodeTextBox.get()}) {
    if (field) field->setEnabled(on);
  }
  for (widgets::TextField* label :
       {_ibUserNameLabel.get(), _ibAccountCodeLabel.get(), _ibDepartmentCodeLabel.get()}) {
    setLableEnableDisable(label, on);
  }
}

// Saves the switch alone. The user ID and both codes remain in the settings while accounting is
// off.
void TolverningPanelController::enableTolverningActionHandler(widgets::Object*) {
  bool on = _ibEnableTolverningCheckBox->state() == widgets::kOnState;
  enableFields(on);
  saveToPrintSettingWithoutConflictCheck(Model::kEnable, on ? "True" : "False");
}

// The field is recognised by its address, and one that is none of the three is ignored. The text
// is stored as it stands, so a cleared code box stores an empty text and not the "XXXX"
// placeholder.
void TolverningPanelController::controlTextDidChange(widgets::TextField& field) {
  // The settings follow every keystroke, also while accounting is off.
  if (&field == _ibUserNameTextBox.get()) {
    saveToPrintSettingWithoutConflictCheck(Model::kUserID, field.stringValue());
  } else if (&field == _ibAccountCodeTextBox.get()) {
    saveToPrintSettingWithoutConflictCheck(Model::kAccount, field.stringValue());
  } else if (&field == _ibDepartmentCodeTextBox.get()) {
    saveToPrintSettingWithoutConflictCheck(Model::kDepartment, field.stringValue());
  }
}

values::ValueRef TolverningPanelController::summaryInfo() {
  SummaryInfo summary;
  // The rows are added in this order, the switch first. A feature without a value still gets a
  // row, with an empty text.
  for (FeatureType type : {Model::kEnable, Model::kUserID, Model::kAccount, Model::kDepartment}) {
    summary.add(displayString(type), getDefaultOptionForFeatureType(type).value_or(""));
  }
  return summary.dictionary();
}

}  // namespace panesuite
