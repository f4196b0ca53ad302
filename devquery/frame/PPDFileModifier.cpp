// Rewriting the installable-option defaults of a PPD.
#include "PPDFileModifier.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include "Logger.h"

namespace {

// Where key stands in line as a whole keyword: followed by ":", white
// space or the line end, so DefaultOptBin1 never matches DefaultOptBin10.
size_t findKeyword(const std::string& line, const std::string& key) {
  // A hit with the wrong character behind it moves the search one place on, so a later whole
  // keyword in the same line is still found. The character in front is not examined, which lets a
  // key without its asterisk match "*DefaultOptTray2".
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
  readError.clear();
  std::string text;
  // Clearing errno first ties the reason to this open. Binary mode keeps carriage returns in the
  // lines.
  errno = 0;
  std::ifstream in(ppdFilePath, std::ios::binary);
  if (!in) {
    readError = "Unable to open PPD file " + ppdFilePath + ": " + std::strerror(errno);
  } else if (rewriteLines(in, pairs, text) && text.empty()) {
    readError = "PPD file " + ppdFilePath + " is empty";
  }
  if (readError.empty()) return text;
  log.Log("ERROR = %s", readError.c_str());
  return std::string();
}

bool PPDFileModifier::rewriteLines(std::istream& in, KeyValueMap pairs, std::string& text) {
  Logger log("PPDFileModifier", "rewriteLines");
  text.clear();
  std::string line;
  errno = 0;
  while (in && std::getline(in, line)) {
    if (line.find('\0') != std::string::npos) {
      readError = "PPD file " + ppdFilePath + " holds a zero byte";
      text.clear();
      return false;
    }
    // pairs is this call's own copy, so erasing a used key limits it to its first line. The loop
    // must break right after the erase, because the iterator is then invalid.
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
  // A normal end of file sets eofbit and failbit but not badbit, so badbit alone marks a read
  // error.
  if (!in.bad()) return true;
  // Saved before the string work below, which may change errno.
  int error = errno;
  readError = "Unable to read PPD file " + ppdFilePath;
  if (error) readError += std::string(": ") + std::strerror(error);
  text.clear();
  return false;
}
