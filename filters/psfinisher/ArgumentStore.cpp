// The job options of the finishing filter.
#include "ArgumentStore.h"

#include <cups/cups.h>

#include "DebugLog.h"
#include "MacRoman.h"
#include "Text.h"

namespace psfinisher {
namespace {

// The print dialog escapes the characters that CUPS option syntax would
// take apart. The passes run in this order, each over the whole text.
const char* const kEscapes[][2] = {
    {"<27>", "'"}, {"<3D>", "="}, {"<20>", " "}, {"<2C>", ","}, {"<3C>", "<"}, {"<3E>", ">"},
};

// Shorter values cannot hold an escape and are kept as they come.
const size_t kMinEscapedLength = 4;

}  // namespace

std::string argumentStore::unescapeValue(const std::string& value) {
  std::string text = value;
  for (const auto& escape : kEscapes) text = replaceAllIgnoreCase(text, escape[0], escape[1]);
  return text;
}

void argumentStore::initWithOptionString(const std::string& optionString) {
  LogBraces();
  cups_option_t* parsed = nullptr;
  int n = cupsParseOptions(optionString.c_str(), 0, &parsed);
  for (int i = 0; i < n; ++i) {
    std::string value = jobTextToUtf8(parsed[i].value ? parsed[i].value : "");
    if (characterCount(value) >= kMinEscapedLength) value = unescapeValue(value);
    addOption(macRomanToUtf8(parsed[i].name), value);
  }
  cupsFreeOptions(n, parsed);
}

void argumentStore::addOption(const std::string& name, const std::string& value) {
  options[name] = value;
}

std::optional<std::string> argumentStore::getValue(const std::string& name) const {
  auto it = options.find(name);
  if (it == options.end()) return std::nullopt;
  return it->second;
}

bool argumentStore::isSwitchedOn(const std::string& name) const {
  auto it = options.find(name);
  return it != options.end() && !equalsIgnoreCase(it->second, "False");
}

std::vector<std::string> argumentStore::keyEnumerator() const {
  std::vector<std::string> names;
  names.reserve(options.size());
  for (const auto& kv : options) names.push_back(kv.first);
  return names;
}

}  // namespace psfinisher
