// The base of every PaneSuite panel model. A model names its panel's
// settings by small integers, the feature types, maps each to a keyword (a
// PPD main keyword such as "MediaType", or a print-settings key of its own
// such as "JRUSERNAME") and answers what its controller needs about them:
// display texts, option lists, the PPD default, whether the printer has the
// feature installed, which options the installed options bar, and the value
// in the print settings. It reaches the PPD only through the shared data
// store and the print settings only through the shared bridge.
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PPDDataStorage.h"
#include "PPDUIOption.h"
#include "PrinterSettingHandler.h"

namespace panesuite {

// A setting of a panel, unique inside its model.
using FeatureType = int;
// Feature type -> display text, and feature type -> option list.
using FeatureStrings = std::map<FeatureType, std::string>;
using FeatureOptionLists = std::map<FeatureType, OptionList>;

// The option keyword by which a PPD feature leaves the setting to the
// printer; mode lists and sliders treat it apart.
extern const char* const kPrinterSetting;
// The key of the manual entry of a mode list.
extern const char* const kManualMode;

class PDEModel {
 public:
  // initWithPPDDataStore:printerSettingHandler: takes a share of the
  // diagnostics switch and keeps the store and the bridge (either may be
  // missing); a panel model then fills its maps.
  PDEModel(std::shared_ptr<PPDDataStorage> store, std::shared_ptr<PrinterSettingHandler> handler);
  // Lets go of the store and the bridge and gives the share back.
  virtual ~PDEModel();
  PDEModel(const PDEModel&) = delete;
  PDEModel& operator=(const PDEModel&) = delete;

  // Every keyword of the feature-type map, in type order.
  std::optional<std::vector<std::string>> getSupportedPPDOption() const;
  // The store's option list of the type's keyword; nothing without one.
  virtual std::optional<OptionList> getOptionValuesForFeatureType(FeatureType type);
  // Every type's list as the panel model answers it; types without a list
  // are absent.
  FeatureOptionLists getOptionValuesForFeature();
  // The mode list of a slider feature: the printer's entry, then "manual".
  // A list without the printer's entry gives the manual entry alone, so a
  // panel shows its slider as the only choice.
  OptionList createExplicitOptionValues(const std::optional<OptionList>& optionList) const;
  // The slider's levels: the list without the printer's entry, in order.
  OptionList createExplicitOptionValuesWithExclusion(
      const std::optional<OptionList>& optionList) const;
  // The store's display text of each type whose keyword is a PPD feature.
  virtual FeatureStrings getFeatureDisplayStrings();
  // The panel's name; every panel model answers its own.
  virtual std::optional<std::string> getPanelName();
  const std::optional<std::string>& getManufacturer() const { return _manufacturer; }

  std::optional<std::string> getFeatureKeywordForFeatureType(FeatureType type) const;
  std::optional<size_t> getOptionIndexForFeatureType(FeatureType type,
                                                     const std::optional<std::string>& option);
  // YES without a gating installable option; with one, exactly when the
  // PPD's default of it is "True" in any case. NO without a store.
  bool isFeatureInstalledForType(FeatureType type);
  std::optional<std::string> getValueForOptionKeyword(const std::optional<std::string>& option,
                                                      FeatureType type);
  std::optional<std::string> getDefaultOptionForFeatureType(FeatureType type);
  bool checkForConflictForOptionKey(const std::string& keyword, const std::string& value);
  // No value removes the key.
  bool saveToPrintSetting(const std::string& keyword, const std::optional<std::string>& value);
  std::optional<std::string> getFromPrintSetting(const std::string& keyword);
  // The positions in the type's option list of the options that the
  // installed options bar.
  std::vector<size_t> getConflictingOptionsForFeatureType(FeatureType type);
  std::optional<std::string> getGroupNameForFeatureType(FeatureType type);

 protected:
  // The display text of a PPD group ("Paper"): what a panel model names its
  // panel after.
  std::optional<std::string> groupDisplayName(const std::string& groupKeyword) const;

  std::shared_ptr<PPDDataStorage> _ppdDataStorage;
  std::shared_ptr<PrinterSettingHandler> _psHandler;
  std::map<FeatureType, std::string> _featureTypePPDkeywordMap;
  std::map<FeatureType, std::string> _featureTypeOptItemMap;
  std::optional<std::string> _manufacturer;
};

}  // namespace panesuite
