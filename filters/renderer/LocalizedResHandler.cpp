// The strings-file parser and the table of localised texts.
#include "LocalizedResHandler.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "Logger.h"
#include "Utility.h"

namespace {

// The file's bytes, exactly `size` of them; false when fewer could be read.
bool readBytes(const std::string& path, long size, std::vector<char>& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes.assign(static_cast<size_t>(size), '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(size));
  // A file that became shorter after its size was taken fails here; an empty one passes with no
  // bytes.
  return file.gcount() == static_cast<std::streamsize>(size);
}

uint16_t unitAt(const std::vector<char>& bytes, size_t index) {
  uint16_t unit;
  // Copied rather than cast, since a char buffer promises no 16-bit alignment; the unit is read in
  // the machine's own byte order.
  std::memcpy(&unit, bytes.data() + 2 * index, sizeof unit);
  return unit;
}

}  // namespace

// Finds the strings file for the current language and loads it. English is the fallback only when
// no path is found; a file that is found but cannot be read gives false.
bool LocalizedResHandler::initialize() {
  Logger log("LocalizedResHandler", "initialize");
  std::string code;
  Utility::getCurrentLocaleLang(code);
  log.Log("Current Locale =%s", code.c_str());
  std::string path;
  Utility::getCurrentLocaleResourcePath(code, path);
  if (path.empty()) {
    log.Log("There is no resource for this locale =%s. So, getting resource for english",
            code.c_str());
    Utility::getCurrentLocaleResourcePath("en", path);
  }
  log.Log("Resource file path =%s", path.c_str());
  return loadStringsFile(path);
}

// Adds to the table without clearing it, so keys from an earlier load remain unless this file
// repeats them.
bool LocalizedResHandler::loadStringsFile(const std::string& path) {
  Logger log("LocalizedResHandler", "loadStringsFile");
  if (path.empty()) return false;
  long size = Utility::getFileSize(path);
  if (size > kMaxFileBytes) {
    log.Log("ERROR reading file %s", path.c_str());
    return false;
  }
  std::vector<char> bytes;
  if (!readBytes(path, size, bytes)) {
    log.Log("ERROR reading file %s", path.c_str());
    return false;
  }
  // Whole 16-bit units only; an odd last byte is no character. The end of
  // the buffer ends the last line as a zero unit would.
  size_t units = bytes.size() / 2;
  size_t start = 0;
  // Runs one step past the last unit to flush a line without a line feed: for the three units of
  // k=v, i = 3 yields zero and units 0 to 2 become the line.
  for (size_t i = 0; i <= units; ++i) {
    uint16_t unit = i < units ? unitAt(bytes, i) : 0;
    if (unit != 0x000A && unit != 0x0000) continue;
    std::string line;
    // The length is in bytes, two a unit. A line that cannot be converted is skipped and the load
    // goes on.
    if (Utility::convertUnicodeStrToUTF8(bytes.data() + 2 * start, 2 * (i - start), line)) {
      log.Log("Line text =%s", line.c_str());
      insertLocStringMap(line);
    }
    start = i + 1;
  }
  return true;
}

bool LocalizedResHandler::insertLocStringMap(const std::string& line) {
  Logger log("LocalizedResHandler", "insertLocStringMap");
  size_t first = line.find('=');
  if (first == std::string::npos) return false;
  size_t second = line.find('=', first + 1);
  std::string key = validateString(line.substr(0, first));
  // The text stops at a second '=', so k=a=b stores "a" under "k"; a key that comes again replaces
  // the earlier text.
  std::string text = validateString(
      line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
  log.Log("%s=%s", key.c_str(), text.c_str());
  strings_[key] = text;
  return true;
}

// Takes what lies between the outermost quotes, dropping blanks or a semicolon outside them. With
// one quote it takes all that follows it, and with none the part stays as it is, blanks included.
std::string LocalizedResHandler::validateString(const std::string& part) {
  size_t first = part.find('"');
  if (first == std::string::npos) return part;
  size_t last = part.rfind('"');
  if (last == first) return part.substr(first + 1);
  return part.substr(first + 1, last - first - 1);
}

std::string LocalizedResHandler::getLocalizedString(const std::string& key) {
  Logger log("LocalizedResHandler", "getLocalizedString");
  auto it = strings_.find(key);
  // An unknown key gives an empty string, just as an entry with empty text does, and is not added
  // to the table.
  if (it == strings_.end()) return std::string();
  log.Log("Localized Key = %s", key.c_str());
  log.Log("Localized value for key %s = %s", key.c_str(), it->second.c_str());
  return it->second;
}
