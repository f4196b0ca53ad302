// The panel model base.
#include "PDEModel.h"

#include <strings.h>

#include "LogSettings.h"
#include "PaneSuiteBundle.h"
#include "TraceLine.h"
#include "TraceMask.h"

namespace panesuite {

// Answers a panel's questions about its settings in two hops: the feature type is looked up in the
// keyword map, then the keyword is put to the PPD store. Reads, writes and conflict questions skip
// the map and go by keyword to the print-settings bridge. The lookup answers nothing when the
// store is missing, so a method that holds a keyword from it uses the store without a check of its
// own. Both maps start empty, and until a derived constructor fills them no type has a keyword.
const char* const kPrinterSetting = "PrinterS";
const char* const kManualMode = "manual";

PDEModel::PDEModel(std::shared_ptr<PPDDataStorage> store,
                   std::shared_ptr<PrinterSettingHandler> handler)
    : _ppdDataStorage(std::move(store)), _psHandler(std::move(handler)) {
  // Paired with the last call of the destructor; copying is deleted, so each model makes both
  // calls once.
  LogSettings::initializeLogger();
  // Read once and kept, so getManufacturer() needs no store later.
  if (_ppdDataStorage) _manufacturer = _ppdDataStorage->getManufacturer();
}

PDEModel::~PDEModel() {
  // Store and bridge go first: if this model is their last owner, their destructors still run
  // while the logger share is held.
  _ppdDataStorage.reset();
  _psHandler.reset();
  _featureTypePPDkeywordMap.clear();
  LogSettings::deleteInstatnce();
}

std::optional<std::vector<std::string>> PDEModel::getSupportedPPDOption() const {
  std::vector<std::string> keys;
  // Only the map is read, so a keyword the PPD lacks is listed too, and two types with one keyword
  // list it twice.
  for (const auto& entry : _featureTypePPDkeywordMap) keys.push_back(entry.second);
  return keys;
}

std::optional<OptionList> PDEModel::getOptionValuesForFeatureType(FeatureType type) {
  std::optional<std::string> keyword = getFeatureKeywordForFeatureType(type);
  if (!keyword) return std::nullopt;
  return _ppdDataStorage->getOptionValuesForFeature(*keyword);
}

FeatureOptionLists PDEModel::getOptionValuesForFeature() {
  FeatureOptionLists lists;
  for (const auto& entry : _featureTypePPDkeywordMap) {
    if (auto list = getOptionValuesForFeatureType(entry.first)) lists[entry.first] = *list;
  }
  return lists;
}

OptionList PDEModel::createExplicitOptionValues(const std::optional<OptionList>& optionList) const {
  OptionList modes;
  if (!optionList || optionList->empty()) return modes;
  for (const auto& entry : *optionList) {
    // The first match ends the search, so the printer's entry appears at most once and ahead of
    // "manual", wherever it stood in the list.
    if (entry.key == kPrinterSetting) {
      modes.push_back(entry);
      break;
    }
  }
  modes.push_back(OptionEntry{kManualMode, localizedString(kManualMode)});
  return modes;
}

OptionList PDEModel::createExplicitOptionValuesWithExclusion(
    const std::optional<OptionList>& optionList) const {
  OptionList levels;
  if (!optionList) return levels;
  for (const auto& entry : *optionList) {
    // Positions can shift against the full list: in PrinterS, 1, 2, 3 the level 3 is at position
    // 3, here at 2.
    if (entry.key != kPrinterSetting) levels.push_back(entry);
  }
  return levels;
}

FeatureStrings PDEModel::getFeatureDisplayStrings() {
  FeatureStrings strings;
  if (!_ppdDataStorage) return strings;
  for (const auto& entry : _featureTypePPDkeywordMap) {
    if (auto text = _ppdDataStorage->getFeatureDisplayString(entry.second)) {
      strings[entry.first] = *text;
    }
  }
  return strings;
}

std::optional<std::string> PDEModel::getPanelName() {
  return std::nullopt;
}

std::optional<std::string> PDEModel::getFeatureKeywordForFeatureType(FeatureType type) const {
  if (!_ppdDataStorage) return std::nullopt;
  auto it = _featureTypePPDkeywordMap.find(type);
  // find() keeps an unknown type out of the map; operator[] would insert it with an empty keyword.
  if (it == _featureTypePPDkeywordMap.end()) return std::nullopt;
  return it->second;
}

std::optional<size_t> PDEModel::getOptionIndexForFeatureType(
    FeatureType type, const std::optional<std::string>& option) {
  std::optional<std::string> keyword = getFeatureKeywordForFeatureType(type);
  if (!keyword || !option) return std::nullopt;
  return _ppdDataStorage->getOptionIndexForOption(*option, *keyword);
}

bool PDEModel::isFeatureInstalledForType(FeatureType type) {
  if (!_ppdDataStorage) return false;
  auto gate = _featureTypeOptItemMap.find(type);
  // The keyword map is not consulted, so with a store even a type without a keyword counts as
  // installed.
  if (gate == _featureTypeOptItemMap.end()) return true;
  std::optional<std::string> installed = _ppdDataStorage->isOptionInstalled(gate->second);
  return installed && ::strcasecmp(installed->c_str(), "True") == 0;
}

std::optional<std::string> PDEModel::getValueForOptionKeyword(
    const std::optional<std::string>& option, FeatureType type) {
  std::optional<std::string> keyword = getFeatureKeywordForFeatureType(type);
  if (!keyword || !option) return std::nullopt;
  return _ppdDataStorage->getValueForOptionKeyword(*option, *keyword);
}

std::optional<std::string> PDEModel::getDefaultOptionForFeatureType(FeatureType type) {
  std::optional<std::string> keyword = getFeatureKeywordForFeatureType(type);
  if (!keyword) return std::nullopt;
  return _ppdDataStorage->getDefaultOptionForFeature(*keyword);
}

bool PDEModel::checkForConflictForOptionKey(const std::string& keyword, const std::string& value) {
  // The bridge's answer is passed on as it is: true means the pair is allowed. A missing bridge
  // reads the same as a refusal.
  return _psHandler && _psHandler->checkForConflictForOptionKey(keyword, value);
}

bool PDEModel::saveToPrintSetting(const std::string& keyword,
                                  const std::optional<std::string>& value) {
  return _psHandler && _psHandler->setPrintSetting(keyword, value);
}

std::optional<std::string> PDEModel::getFromPrintSetting(const std::string& keyword) {
  if (!_psHandler) return std::nullopt;
  std::optional<std::string> value = _psHandler->getPrintSetting(keyword);
  // The trace gets the value through traceValue, which masks keys such as JRHOLDKEY; the caller
  // still gets the real one.
  traceLine("PDEModel:getFromPrintSetting: key = [%@], value = [%@]", keyword,
            traceValue(keyword, value));
  return value;
}

std::vector<size_t> PDEModel::getConflictingOptionsForFeatureType(FeatureType type) {
  std::vector<size_t> positions;
  std::optional<std::string> keyword = getFeatureKeywordForFeatureType(type);
  if (!keyword) return positions;
  auto barred = _ppdDataStorage->getConflictOptionsWithInstallableItemForFeature(*keyword);
  if (!barred) return positions;
  for (const auto& option : *barred) {
    // A barred option without a position in the feature's list is dropped. The result follows the
    // order of the barred options and is not sorted.
    if (auto index = _ppdDataStorage->getOptionIndexForOption(option, *keyword)) {
      positions.push_back(*index);
    }
  }
  return positions;
}

std::optional<std::string> PDEModel::getGroupNameForFeatureType(FeatureType type) {
  std::optional<std::string> keyword = getFeatureKeywordForFeatureType(type);
  if (!keyword) return std::nullopt;
  return _ppdDataStorage->getGroupName(*keyword);
}

// Takes the group keyword directly, so it works before the maps are filled.
std::optional<std::string> PDEModel::groupDisplayName(const std::string& groupKeyword) const {
  if (!_ppdDataStorage) return std::nullopt;
  return _ppdDataStorage->getGroupName(groupKeyword);
}

}  // namespace panesuite
