// One feature of the PPD as PaneSuite records it: keyword, display text, the
// options in PPD order with their display texts, the default option and the
// options that the installed options bar.
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace panesuite {

// An option entry of the panels' option lists: "key" is the option keyword,
// "value" its display text.
struct OptionEntry {
  std::string key;
  std::string value;
  bool operator==(const OptionEntry& o) const { return key == o.key && value == o.value; }
};
using OptionList = std::vector<OptionEntry>;

class PPDUIOption {
 public:
  // initWithFeatureKeyword:AndStringValue: both are kept only when both are
  // given; otherwise both stay empty.
  PPDUIOption(const std::optional<std::string>& featureKeyword,
              const std::optional<std::string>& stringValue);

  // Appends the option; both are needed. A keyword given twice is listed
  // twice, and its index is the later one.
  void setOptionValueString(const std::optional<std::string>& stringValue,
                            const std::optional<std::string>& optionKeyword);
  void setDefaultOption(const std::optional<std::string>& optionKeyword);

  // The display text at the keyword's index, the first option's for a
  // keyword not listed; nothing when the record has no options.
  std::optional<std::string> getOptionStringValueforOptionKeyword(
      const std::optional<std::string>& optionKeyword) const;
  std::optional<size_t> getIndexForOptionKeyword(const std::string& optionKeyword) const;

  const std::optional<std::string>& getDefaultOption() const { return _defaultOption; }
  const std::string& getFeatureDisplayString() const { return _featureStringValue; }
  const std::string& getFeatureKeyword() const { return _featureKeyowrd; }

  // For each option keyword in order, its entry with the text at the
  // keyword's index.
  OptionList getOptionValues() const;

  void setConflictOption(const std::string& optionKeyword);
  const std::vector<std::string>& getConflictOptions() const { return _arrayConflictOptions; }

 private:
  std::string _featureKeyowrd;
  std::string _featureStringValue;
  std::vector<std::string> _arrayOptionKeyword;
  std::vector<std::string> _arrayOptionText;
  std::map<std::string, size_t> _mapOptionIndexForKeyword;
  size_t _valueIndex = 0;
  std::optional<std::string> _defaultOption;
  std::vector<std::string> _arrayConflictOptions;
};

// Feature keyword -> record, and group keyword -> display text.
using PPDFeatureMap = std::map<std::string, std::shared_ptr<PPDUIOption>>;
using PPDGroupMap = std::map<std::string, std::string>;

}  // namespace panesuite
