// The panel controller base.
#include "PDEController.h"

#include <dirent.h>
#include <strings.h>

#include "HelpBook.h"
#include "LogSettings.h"
#include "Logger.h"
#include "OSUtility.h"
#include "PaneSuiteBundle.h"
#include "TraceLine.h"
#include "TraceMask.h"
#include "interface/InterfaceLoader.h"
#include "system/Log.h"

namespace panesuite {

namespace values = platform::values;
namespace widgets = platform::widgets;
using values::Value;

// Moves a print panel's choices between its widgets, its model and the print settings, and builds
// the panel's summary. Work on a feature type starts from two dictionaries that
// takeFeatureDictionaries gets from the model: display texts decide whether the panel has the
// feature, and option lists give the order of pop-up entries and slider positions. Before that
// call lookups answer nothing, so features count as unavailable. A choice goes back from an index
// to an option key, and then to the model under the type's keyword. The model may be null.
SummaryInfo::SummaryInfo() : summary_(Value::makeDictionary()), order_(Value::makeArray()) {
  // add appends to order_ without setting it again, so it relies on the dictionary sharing this
  // array.
  summary_->set(platform::pdehost::kSummaryDisplayOrder, order_);
}

void SummaryInfo::add(const std::string& title, const std::string& text) {
  // Must come before the set below, after which the title would be found and not be listed. A
  // repeated title gets the new text and keeps its place in the order.
  if (!summary_->find(title)) order_->append(Value::makeString(title));
  summary_->set(title, Value::makeString(text));
}

void SummaryInfo::add(const std::optional<std::string>& title, const std::string& text) {
  if (title) add(*title, text);
}

namespace {

bool isRightToLeft(const std::optional<std::string>& language) {
  // The whole text must match, in any case: "He" does, "hew" and a missing language do not.
  return language &&
         (::strcasecmp(language->c_str(), "ar") == 0 || ::strcasecmp(language->c_str(), "he") == 0);
}

// A folder that can be opened.
bool isOpenableFolder(const std::string& path) {
  // Opening tests more than existence: a plain file, or a folder this process may not read, fails
  // too.
  DIR* dir = ::opendir(path.c_str());
  if (!dir) return false;
  ::closedir(dir);
  return true;
}

}  // namespace

PDEController::PDEController(std::shared_ptr<PDEModel> model) : _pdeModel(std::move(model)) {
  // Paired with deleteInstatnce in the destructor, one call for each controller.
  LogSettings::initializeLogger();
  // Decided once for the controller's lifetime; loadPanelInterface reads it to choose the
  // interface file.
  _bIsRTL = isRightToLeft(OSUtility::getOSLanguage());
}

PDEController::~PDEController() {
  // The model and the dictionaries are released before the diagnostics share is given back.
  _pdeModel.reset();
  _ppdFeatureDict.reset();
  _ppdOptionValueDict.reset();
  LogSettings::deleteInstatnce();
}

std::string PDEController::panelName() {
  std::optional<std::string> name = _pdeModel ? _pdeModel->getPanelName() : std::nullopt;
  return name.value_or(std::string());
}

values::ValueRef PDEController::supportedPPDOptionKeys() {
  std::optional<std::vector<std::string>> keys =
      _pdeModel ? _pdeModel->getSupportedPPDOption() : std::nullopt;
  // No list from the model gives null, while an empty list gives an empty array.
  if (!keys) return nullptr;
  values::ValueRef array = Value::makeArray();
  for (const auto& key : *keys) array->append(Value::makeString(key));
  return array;
}

void PDEController::PPDOptionKeyValueDidChange(const std::string&, const std::string&) {
  // The key and choice are not looked at: any change refreshes the whole panel.
  setUIMenuItems();
}

// Each Logger has a block of its own, so it writes its entry and exit lines at once, one pair
// before the refresh and one after. The sign in the class name tells the pairs apart.
void PDEController::willShow() {
  { Logger entry("+PDEController", "willShow"); }
  setUIMenuItems();
  { Logger exit("-PDEController", "willShow"); }
}

bool PDEController::restoreValuesAndReturnError(std::string*) {
  // Restoring is only a refresh of the controls; the error text is left untouched.
  setUIMenuItems();
  return true;
}

bool PDEController::saveValuesAndReturnError(std::string*) {
  // Nothing is written at this point: choices reach the print settings through the store methods
  // below.
  return true;
}

bool PDEController::shouldShowHelp() {
  std::optional<std::string> manufacturer = _pdeModel ? _pdeModel->getManufacturer() : std::nullopt;
  return shouldShowDefaultHelp(helpBookPath(manufacturer));
}

bool PDEController::shouldShowDefaultHelp(const std::optional<std::string>& bundlePath) {
  // The book is the one PaneSuite's bundle names; the platform's bundle at
  // the help path is that same bundle.
  std::shared_ptr<platform::bundle::PluginBundle> bundle = paneSuiteBundle();
  std::string bookName =
      bundle ? values::stringFor(bundle->infoDictionary().get(), "CFBundleHelpBookName") : "";
  // The folder only decides whether there is a book to show. Its path is not handed to AHGotoPage,
  // which goes by the book name.
  if (!bundlePath || !isOpenableFolder(*bundlePath)) return true;
  traceLine("Calling AHGotoPage with path=%@, metatag=%@", *bundlePath, bookName);
  int code = frameServices().AHGotoPage(bookName, "", "");
  traceLine("AHGotoPage returns with : return Code = %d", code);
  return false;
}

bool PDEController::saveToPrintSetting(FeatureType type, const std::optional<std::string>& option) {
  std::optional<std::string> keyword =
      _pdeModel ? _pdeModel->getFeatureKeywordForFeatureType(type) : std::nullopt;
  // A keyword can only come from a model, so past this line _pdeModel is not null.
  if (!keyword || !option) return false;
  // The option goes through traceValue with its keyword because some values must not be readable
  // in the trace: a PIN of 4711 under JRHOLDKEY appears as ****.
  traceLine("saveToPrintSetting : feature =%@, option =%@", *keyword, traceValue(*keyword, option));
  // True from the model means that there is no conflict.
  if (!_pdeModel->checkForConflictForOptionKey(*keyword, *option)) {
    traceLine("saveToPrintSetting : Conflicted feature =%@ and option =%@", *keyword,
              traceValue(*keyword, option));
    return false;
  }
  return _pdeModel->saveToPrintSetting(*keyword, option);
}

void PDEController::saveToPrintSettingWithoutConflictCheck(
    FeatureType type, const std::optional<std::string>& value) {
  std::optional<std::string> keyword =
      _pdeModel ? _pdeModel->getFeatureKeywordForFeatureType(type) : std::nullopt;
  // A missing value must stop here: passed on to the model, it would remove the setting, as
  // removeFromPrintSetting does.
  if (!keyword || !value) return;
  traceLine("saveToPrintSettingWithoutConflictCheck : feature =%@, option =%@", *keyword,
            traceValue(*keyword, value));
  _pdeModel->saveToPrintSetting(*keyword, value);
}

void PDEController::removeFromPrintSetting(FeatureType type) {
  std::optional<std::string> keyword =
      _pdeModel ? _pdeModel->getFeatureKeywordForFeatureType(type) : std::nullopt;
  // Removal is a store of no value under the keyword.
  if (keyword) _pdeModel->saveToPrintSetting(*keyword, std::nullopt);
}

std::optional<std::string> PDEController::displayString(FeatureType type) const {
  // Dictionaries not taken yet and a type without an entry look the same to the caller.
  if (!_ppdFeatureDict) return std::nullopt;
  auto it = _ppdFeatureDict->find(type);
  if (it == _ppdFeatureDict->end()) return std::nullopt;
  return it->second;
}

// The pointer leads into _ppdOptionValueDict, so it must not be kept across
// takeFeatureDictionaries, which replaces that dictionary.
const OptionList* PDEController::optionList(FeatureType type) const {
  if (!_ppdOptionValueDict) return nullptr;
  auto it = _ppdOptionValueDict->find(type);
  return it == _ppdOptionValueDict->end() ? nullptr : &it->second;
}

std::optional<std::string> PDEController::formatLabelText(FeatureType type) const {
  std::optional<std::string> text = displayString(type);
  if (!text) return std::nullopt;
  return *text + ":";
}

void PDEController::tickmarkSlider(widgets::Slider* slider, widgets::TextField* valueLowest,
                                   widgets::TextField* valueHighest, FeatureType type) {
  if (!slider) return;
  const OptionList* levels = optionList(type);
  // An empty list is stopped here as well, since size() - 1 would wrap around and front() and
  // back() need an element.
  if (!levels || levels->empty()) {
    slider->setEnabled(false);
    return;
  }
  slider->setAllowsTickMarkValuesOnly(true);
  slider->setNumberOfTickMarks(static_cast<long>(levels->size()));
  slider->setMinValue(0);
  // Positions are list indexes: five levels give five tick marks and a range from 0 to 4.
  slider->setMaxValue(static_cast<double>(levels->size() - 1));
  if (valueLowest) {
    // Adds to the text already there, "Lightest" becoming "Lightest (Light)", so a second call on
    // the same label would add the brackets again.
    valueLowest->setStringValue(valueLowest->stringValue() + " (" + levels->front().value + ")");
  }
  if (valueHighest) {
    valueHighest->setStringValue(valueHighest->stringValue() + " (" + levels->back().value + ")");
  }
}

std::optional<std::string> PDEController::getSelectedOption(
    widgets::PopUpButton* popUp, widgets::ArrayController* dataController) {
  if (!popUp || !dataController) return std::nullopt;
  long index = popUp->indexOfSelectedItem();
  const auto& content = dataController->arrangedObjects();
  // A negative index means that nothing is selected. The upper test covers a pop-up with more
  // items than the controller has entries.
  if (index < 0 || static_cast<size_t>(index) >= content.size()) return std::nullopt;
  const Value* key = content[static_cast<size_t>(index)]->find("key");
  if (!key || !key->isString()) return std::nullopt;
  return key->text();
}

std::optional<std::string> PDEController::getSliderOption(std::optional<long> position,
                                                          FeatureType type) const {
  const OptionList* levels = optionList(type);
  // With five levels, 0 to 4 are valid and 5 is not. The sign is tested before the cast to an
  // unsigned type.
  if (!levels || !position || *position < 0 || static_cast<size_t>(*position) >= levels->size()) {
    return std::nullopt;
  }
  return (*levels)[static_cast<size_t>(*position)].key;
}

std::optional<std::string> PDEController::getSliderValue(std::optional<long> position,
                                                         FeatureType type) const {
  const OptionList* levels = optionList(type);
  // The same bounds as in getSliderOption, so both answer for the same positions.
  if (!levels || !position || *position < 0 || static_cast<size_t>(*position) >= levels->size()) {
    return std::nullopt;
  }
  return (*levels)[static_cast<size_t>(*position)].value;
}

void PDEController::setSliderOption(widgets::Slider* slider, FeatureType type,
                                    const std::optional<std::string>& value) {
  const OptionList* levels = optionList(type);
  if (!slider || !levels || levels->empty()) return;
  size_t position = 0;
  // The printer's setting is not searched for, so it stays at position 0 whatever the list holds.
  // With levels "1" to "5", "3" gives position 2.
  if (value && *value != kPrinterSetting) {
    for (size_t i = 0; i < levels->size(); ++i) {
      if ((*levels)[i].key == *value) {
        position = i;
        break;
      }
    }
  }
  slider->setDoubleValue(static_cast<double>(position));
  slider->setToolTip((*levels)[position].value);
}

void PDEController::setOptionList(widgets::ArrayController* dataController,
                                  const OptionList& list) {
  if (!dataController) return;
  std::vector<values::ValueRef> entries;
  for (const auto& option : list) {
    values::ValueRef entry = Value::makeDictionary();
    // getSelectedOption reads the entry back under this name, so the two must agree.
    entry->set("key", Value::makeString(option.key));
    entry->set("value", Value::makeString(option.value));
    entries.push_back(entry);
  }
  // The panel's lists are filled again each time it opens: the entries
  // replace the ones before, so no option is listed twice.
  dataController->setContent(std::move(entries));
}

void PDEController::selectIndexOrFirst(widgets::PopUpButton* popUp, std::optional<size_t> index) {
  if (!popUp) return;
  // An index past the end is treated like a missing one.
  if (index && *index < popUp->numberOfItems()) {
    popUp->selectItemAtIndex(static_cast<long>(*index));
  } else {
    // An empty pop-up has no item 0, so it gets -1, which is no selection.
    popUp->selectItemAtIndex(popUp->numberOfItems() ? 0 : -1);
  }
}

void PDEController::populateItems(widgets::PopUpButton* popUp,
                                  widgets::ArrayController* dataController, FeatureType type,
                                  bool disableIfNotInstalled) {
  if (!popUp) return;
  // Cleared before the availability test, so a hidden pop-up keeps no old items.
  popUp->removeAllItems();
  // With automatic enabling on, the pop-up could set the item states itself and undo the greying
  // below.
  popUp->setAutoenablesItems(false);
  if (!isFeatureAvailable(type)) {
    popUp->setHidden(true);
    return;
  }
  if (dataController) {
    const OptionList* list = optionList(type);
    // The items come from the controller's content, so this must precede the greying, which looks
    // items up by index. A feature with a display text but no list gets an empty pop-up.
    setOptionList(dataController, list ? *list : OptionList());
    if (_pdeModel) {
      // The indexes are positions in the type's list and fit the items only because setOptionList
      // keeps that order.
      for (size_t index : _pdeModel->getConflictingOptionsForFeatureType(type)) {
        if (widgets::MenuItem* item = popUp->itemAtIndex(index)) item->enabled = false;
      }
    }
  }
  if (disableIfNotInstalled) {
    // A feature that is not installed keeps its options listed; only the control is disabled. No
    // model counts as not installed.
    popUp->setEnabled(_pdeModel && _pdeModel->isFeatureInstalledForType(type));
  }
}

void PDEController::setLabel(widgets::TextField* label, FeatureType type,
                             bool disableIfNotInstalled) {
  if (!label) return;
  std::optional<std::string> text = formatLabelText(type);
  if (!text) {
    label->setHidden(true);
    return;
  }
  label->setStringValue(*text);
  // The same test as in populateItems, so a label greys together with its pop-up. For an installed
  // feature the colour is left alone.
  if (disableIfNotInstalled && !(_pdeModel && _pdeModel->isFeatureInstalledForType(type))) {
    label->setTextColor(widgets::Color::DisabledControlText);
  }
}

void PDEController::setButtonLabel(widgets::Button* button, FeatureType type) {
  std::optional<std::string> text = displayString(type);
  // Without a display text the button keeps the title it has.
  if (button && text) button->setTitle(*text);
}

bool PDEController::isFeatureAvailable(FeatureType type) const {
  return displayString(type).has_value();
}

std::optional<size_t> PDEController::getCurrentOptionIndexForFeatureType(FeatureType type) {
  std::optional<std::string> current = getDefaultOptionForFeatureType(type);
  if (!_pdeModel || !current) return std::nullopt;
  // For example, a stored "Thick" that is fourth in its list gives 3.
  return _pdeModel->getOptionIndexForFeatureType(type, current);
}

std::optional<std::string> PDEController::getDefaultOptionForFeatureType(FeatureType type) {
  if (!_pdeModel) return std::nullopt;
  std::optional<std::string> keyword = _pdeModel->getFeatureKeywordForFeatureType(type);
  std::optional<std::string> value;
  if (keyword) value = _pdeModel->getFromPrintSetting(*keyword);
  // A stored value wins as it is, without a look at whether the type's list has it.
  if (value) return value;
  traceLine("No option is set in PrintSettings for Feature =%@. So, taking PPD default.", keyword);
  return _pdeModel->getDefaultOptionForFeatureType(type);
}

std::optional<std::string> PDEController::getDefaultValueForFeatureType(FeatureType type) {
  std::optional<std::string> current = getDefaultOptionForFeatureType(type);
  if (!_pdeModel) return std::nullopt;
  return _pdeModel->getValueForOptionKeyword(current, type);
}

void PDEController::setSliderEnableDisable(widgets::Slider* slider, bool isEnabled) {
  if (!slider) return;
  slider->setEnabled(isEnabled);
  // The title's colour is changed along with the state, so that both show the same thing.
  slider->setTitleColor(isEnabled ? widgets::Color::SelectedControlText
                                  : widgets::Color::DisabledControlText);
}

void PDEController::setLableEnableDisable(widgets::TextField* label, bool isEnabled) {
  if (!label) return;
  label->setTextColor(isEnabled ? widgets::Color::SelectedControlText
                                : widgets::Color::DisabledControlText);
}

std::string PDEController::replaceWithAsterisk(const std::optional<std::string>& text) const {
  // The qualified name is needed: without it the call would find this member and recurse without
  // end.
  return panesuite::replaceWithAsterisk(text);
}

bool PDEController::loadPanelInterface(const std::string& name) {
  std::shared_ptr<platform::bundle::PluginBundle> bundle = paneSuiteBundle();
  // "Paper" becomes "Paper_RTL" for a right-to-left language.
  std::string file = _bIsRTL ? name + "_RTL" : name;
  if (!bundle) {
    platform::system::logMessage("interface " + file + ": no PaneSuite bundle");
    return false;
  }
  // The controller is passed as the owner, so it must be fully constructed for the loader to work
  // with it.
  return platform::interface::loadInterface(*bundle, file, *this).loaded;
}

bool PDEController::takeFeatureDictionaries(const std::string& controllerName) {
  // Returns before either dictionary is touched, so without a model they stay as they were.
  if (!_pdeModel) {
    traceLine("%@::Its nil so", controllerName);
    return false;
  }
  // Asked through the model, so a panel model that overrides this can add display texts of its
  // own.
  _ppdFeatureDict = _pdeModel->getFeatureDisplayStrings();
  _ppdOptionValueDict = _pdeModel->getOptionValuesForFeature();
  return true;
}

}  // namespace panesuite
