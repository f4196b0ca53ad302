// PaneSuite's own reading of the queue's PPD as text: the user-interface
// features with their options and display texts (translated when the PPD
// carries the user's language), the defaults, the option groups, the options
// that the installed options bar, and four attributes. On OS 10.6 every step
// that reads the text takes its scanning twin ("...UsingScanner").
#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "HostCallback.h"
#include "PPDText.h"
#include "PPDUIOption.h"

namespace panesuite {

class PPDOptionParser {
 public:
  // initWithCallback: the callback is kept, not owned.
  explicit PPDOptionParser(HostCallback* callback);

  // Features, options, groups, translations and attributes; NO without PPD
  // text or when a step fails (what was stored stays).
  bool parsePPDAndSaveGroupsTo(PPDGroupMap& groups, PPDFeatureMap& featureTo);
  // The default option of every recorded feature.
  bool parseDefaultOptionAndSaveTo(PPDFeatureMap& features);
  // The options barred by the installed options (the defaults first).
  bool parseConflictsAndSaveTo(PPDFeatureMap& features);

  const std::optional<std::string>& getManufacturer() const { return _manufacturer; }
  bool isColorDevice() const { return _isColorDevice; }
  bool supportPrintAndHold() const { return _bSupportPrintAndHold; }
  bool supportTolverning() const { return _bSupportTolverning; }

  // The OS language in the PPD's form ("zh_CN", "pt", "no"); the previous
  // one when the OS gives none.
  std::string getCurrentPPDLanguage();
  // The PPD's text, fetched anew; nothing without callback or PPD.
  std::optional<PPDText> getPPDData();

  // The value of the first "*name:" anywhere in the text, up to the next
  // "*", trimmed of white space and then of quotes.
  static std::optional<std::string> getPPDAttribute(std::string_view text,
                                                    const std::string& atKey);
  // map[name][item] of the translation map.
  std::optional<std::string> getLocalizedStringForOption(const std::string& item,
                                                         const std::string& forFeature) const;

  // Every line that matches the pattern, without its line end.
  static std::vector<std::string> serachString(const PPDText& text, const LinePattern& byRegEx);
  // For every occurrence of the search text anywhere, the text from it up to
  // the next ":".
  static std::vector<std::string> serachStringUsingScanner(const std::string& text,
                                                           const std::string& byRegEx);
  // [keyword, translation] of an "*OpenUI", option or "*OpenGroup:" line
  // after startPosition; moveTo drops a leading "*" of the keyword. Empty
  // without a "/"; an empty translation stays empty for the caller to judge.
  static std::vector<std::string> splitPPDOptionString(std::string_view line,
                                                       const std::string& startPosition,
                                                       bool moveTo);
  // [first word, item, translated text] of a translation line, or empty.
  static std::vector<std::string> splitPPDLocalizationString(std::string_view line,
                                                             const std::string& startPosition);

  void createFeatureMapFromPPD(const PPDText& text, PPDFeatureMap& saveFeatureTo);
  void createFeatureMapFromPPDUsingScanner(const PPDText& text, PPDFeatureMap& saveFeatureTo);
  void parseOptionValueFromPPD(const PPDText& text, const std::string& forFeature,
                               PPDUIOption& featureObj);
  // From offset on (the end of the feature's "*OpenUI" line).
  void parseOptionValueFromPPDUsingScanner(const PPDText& text, const std::string& forFeature,
                                           PPDUIOption& featureObj, size_t from);
  void createLocalizedPPDStrMap(const std::string& language, const PPDText& ppdString);
  void createLocalizedPPDStrMapUsingScanner(const std::string& language, const PPDText& ppdString);
  void populateLocalizedPPDStrMap(std::string_view line);
  void createOptionGroupMapFromPPD(const PPDText& text, PPDGroupMap& saveGroupsTo);
  void createOptionGroupMapFromPPDUsingScanner(const PPDText& text, PPDGroupMap& saveGroupsTo);
  bool parseDefaultOptionFromPPD(const PPDText& text, PPDFeatureMap& andSaveTo);
  bool parseDefaultOptionFromPPDUsingScanner(const PPDText& text, PPDFeatureMap& andSaveTo);
  bool parseConflictOptionsWithInstallableOptionsFromPPD(const PPDText& text,
                                                         PPDFeatureMap& andSaveTo);
  // Always NO, as on 10.6; the options are barred all the same.
  bool parseConflictOptionsWithInstallableOptionsFromPPDUsingScanner(const PPDText& text,
                                                                     PPDFeatureMap& andSaveTo);
  // One constraint's two parts: bars the second's option when the first
  // names an installable option (beginning with prefix) at its default.
  static void setConflictOption(const std::string& first, const std::string& andOption,
                                PPDFeatureMap& andSaveTo, const std::string& prefix);

 private:
  using Step = bool (PPDOptionParser::*)(const PPDText&, PPDFeatureMap&);
  // Fetches the text and runs the step of this OS version on it.
  bool parseFeaturesWith(Step lineStep, Step scannerStep, PPDFeatureMap& features);
  bool translating() const { return _curOSLang != "en"; }
  std::string featureDisplayText(const std::string& keyword, const std::string& translation);
  void addOption(std::string_view piece, const std::string& feature, PPDUIOption& featureObj);
  void storeGroup(const std::string& keyword, const std::string& translation, PPDGroupMap& groups);
  void readAttributes(const PPDText& text);

  HostCallback* _pdeCallbackObj = nullptr;
  std::string _curOSLang = "en";
  std::map<std::string, std::map<std::string, std::string>> _ppdLocalizedStr;
  std::optional<std::string> _manufacturer;
  bool _isColorDevice = true;
  bool _bSupportPrintAndHold = false;
  bool _bSupportTolverning = false;
};

}  // namespace panesuite
