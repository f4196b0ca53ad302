// The feature record.
#include "PPDUIOption.h"

#include "TraceLine.h"

namespace panesuite {

// Keeps one feature's options in two parallel vectors, keywords and texts, with a map from each
// keyword to its position. Text lookups go through that map, so a repeated keyword answers with
// its latest text everywhere. Calls that lack a needed value leave the record as it was.
PPDUIOption::PPDUIOption(const std::optional<std::string>& featureKeyword,
                         const std::optional<std::string>& stringValue) {
  if (featureKeyword && stringValue) {
    _featureKeyowrd = *featureKeyword;
    _featureStringValue = *stringValue;
  }
}

void PPDUIOption::setOptionValueString(const std::optional<std::string>& stringValue,
                                       const std::optional<std::string>& optionKeyword) {
  if (!stringValue || !optionKeyword) return;
  _arrayOptionText.push_back(*stringValue);
  _arrayOptionKeyword.push_back(*optionKeyword);
  // _valueIndex is the position just filled in both vectors, so the three must grow together. With
  // "Bond" added at 1 and again at 2, the map keeps 2.
  _mapOptionIndexForKeyword[*optionKeyword] = _valueIndex;
  ++_valueIndex;
}

void PPDUIOption::setDefaultOption(const std::optional<std::string>& optionKeyword) {
  if (optionKeyword) _defaultOption = *optionKeyword;
}

std::optional<std::string> PPDUIOption::getOptionStringValueforOptionKeyword(
    const std::optional<std::string>& optionKeyword) const {
  // Without options the fallback index 0 would make at() throw.
  if (_arrayOptionText.empty()) return std::nullopt;
  size_t index = 0;
  if (optionKeyword) {
    auto it = _mapOptionIndexForKeyword.find(*optionKeyword);
    if (it != _mapOptionIndexForKeyword.end()) index = it->second;
  }
  const std::string& text = _arrayOptionText.at(index);
  traceLine("getOptionStringValueforOptionKeyword: Option =%@, and String Value =%@", optionKeyword,
            text);
  return text;
}

std::optional<size_t> PPDUIOption::getIndexForOptionKeyword(
    const std::string& optionKeyword) const {
  auto it = _mapOptionIndexForKeyword.find(optionKeyword);
  if (it == _mapOptionIndexForKeyword.end()) return std::nullopt;
  return it->second;
}

OptionList PPDUIOption::getOptionValues() const {
  OptionList list;
  list.reserve(_arrayOptionKeyword.size());
  for (const std::string& keyword : _arrayOptionKeyword) {
    // at() finds every keyword here, since each one listed was also put in the map.
    list.push_back({keyword, _arrayOptionText.at(_mapOptionIndexForKeyword.at(keyword))});
  }
  return list;
}

void PPDUIOption::setConflictOption(const std::string& optionKeyword) {
  _arrayConflictOptions.push_back(optionKeyword);
}

}  // namespace panesuite
