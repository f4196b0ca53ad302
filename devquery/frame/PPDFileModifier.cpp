// Rewriting the installable-option defaults of a PPD.
#include "PPDFileModifier.h"

#include <fstream>
#include <utility>

#include "Logger.h"

namespace {

// Where key stands in line as a whole keyword: followed by ":", white
// space or the line end, so DefaultOptBin1 never matches DefaultOptBin10.
size_t findKeyword(const std::string& line, const std::string& key) {
  for (size_t at = line.find(key); at != std::string::npos; at = line.find(key, at + 1)) {
    size_t after = at + key.size();
    if (after == line.size()) return at;
    char next = line[after];
    if (next == ':' || next == ' ' || next == '\t' || next == '\r' || next == '\n' ||
        next == '\v' || next == '\f')
      return at;
  }
  return std::string::npos;
}

}  // namespace

PPDFileModifier::PPDFileModifier(std::string path) : ppdFilePath(std::move(path)) {
  keyValueSeparator = ": ";
}

std::string PPDFileModifier::formatData(RequestType, KeyValueMap pairs) {
  Logger log("PPDFileModifier", "formatData");
  std::ifstream in(ppdFilePath, std::ios::binary);
  std::string text;
  std::string line;
  while (in && std::getline(in, line)) {
    for (auto pair = pairs.begin(); pair != pairs.end(); ++pair) {
      size_t at = findKeyword(line, pair->first);
      if (at == std::string::npos) continue;
      std::string replacement = pair->first + keyValueSeparator + pair->second;
      log.Log("Replacing line= \"%s\" with \"%s\"", line.substr(at).c_str(), replacement.c_str());
      line.replace(at, std::string::npos, replacement);
      pairs.erase(pair);
      break;
    }
    text += line;
    text += '\n';
  }
  return text;
}
