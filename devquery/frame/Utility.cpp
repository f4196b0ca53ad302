// Device texts to UTF-8, the OS version rule, the locale language.
#include "Utility.h"

#include <errno.h>
#include <iconv.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Logger.h"

std::map<int, std::string> Utility::codePageStringMap;
bool Utility::cups_2_0 = false;

namespace {

// Code points of code page 850, bytes 0x80 to 0xFF.
const uint16_t kCp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Runs before main, so before the trace logger exists.
struct ProgramStart {
  ProgramStart() {
    Utility::createCodePageStringMap();
    Utility::cups_2_0 = Utility::initCUPS_2_0();
  }
} programStart;

// One iconv call into an area of twice the input's length; false when the
// text does not convert whole.
bool convertWhole(Logger& log, iconv_t cd, const std::string& input, std::string& converted) {
  if (input.size() > SIZE_MAX / 2) return false;
  std::vector<char> in(input.begin(), input.end());
  std::vector<char> out(input.size() * 2 + 1);
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char* outPtr = out.data();
  size_t outLeft = input.size() * 2;
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
    int error = errno;
    log.Log("Conversion Failed. Error =%d", -1);
    switch (error) {
      case E2BIG:
        log.Log("out buffer small %d", error);
        break;
      case EINVAL:
        log.Log("incomplete sequence %d", error);
        break;
      default:
        log.Log("invalid sequence %d", error);
        break;
    }
    return false;
  }
  size_t produced = static_cast<size_t>(outPtr - out.data());
  converted.assign(out.data(), strnlen(out.data(), produced));
  return true;
}

}  // namespace

int Utility::getCurrentOSDetails(SysOSType& kind, int& major, int& minor) {
  return readCurrentOSDetails(kind, major, minor);
}

bool Utility::initCUPS_2_0() {
  Logger log("Utility", "initCUPS_2_0");
  SysOSType kind = OS_UNKNOWN;
  int major = 0, minor = 0;
  getCurrentOSDetails(kind, major, minor);
  if (kind == OS_DARWIN && major > 9) {
    log.Log("CUPS_2_0 =%s", "TRUE");
    return true;
  }
  return false;
}

int Utility::getCurrentLocaleLang(std::string& lang) {
  Logger log("Utility", "getCurrentLocaleLang");
  lang.clear();
  const char* value = std::getenv("APPLE_LANG");
  if (!value) value = std::getenv("LANG");
  log.Log("Environment Var LANG =%s", value ? value : "");
  if (value && *value) {
    std::string text = value;
    lang = text.substr(0, text.find('.'));
  }
  log.Log("System Language =%s", lang.c_str());
  return 0;
}

int Utility::getCurrentLocaleCountryCode(std::string&) {
  return 0;
}

int Utility::convertStringToUTF8(int codePage, std::string input, std::string& output) {
  Logger log("Utility", "convertStringToUTF8");
  std::string encoding = "UTF-8";
  auto row = codePageStringMap.find(codePage);
  if (row != codePageStringMap.end()) encoding = row->second;
  log.Log("Conversion Code Page =%d, Encoding =%s", codePage, encoding.c_str());
  if (encoding == "UTF-8") {
    output = input;
    return 0;
  }
  iconv_t cd = iconv_open("UTF-8", encoding.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    log.Log("iConv open fails = %d", -1);
    output = input;
    return -1;
  }
  int result = -1;
  std::string converted;
  try {
    if (convertWhole(log, cd, input, converted)) {
      output = converted;
      log.Log("Converted string =%s", output.c_str());
      result = 0;
    } else {
      output = input;
    }
  } catch (...) {
    output = input;
  }
  iconv_close(cd);
  log.Log("Final Converted string =%s", output.c_str());
  return result;
}

void Utility::toUpper(std::string& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

void Utility::write850_UTF8(std::ostringstream& out, unsigned char byte) {
  if (byte < 0x80) {
    out.put(static_cast<char>(byte));
    return;
  }
  unsigned int cp = kCp850High[byte - 0x80];
  if (cp < 0x800) {
    out.put(static_cast<char>(0xC0 | (cp >> 6)));
  } else {
    out.put(static_cast<char>(0xE0 | (cp >> 12)));
    out.put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
  }
  out.put(static_cast<char>(0x80 | (cp & 0x3F)));
}

std::string Utility::convert850_UTF8(std::string& text) {
  std::ostringstream out;
  for (char c : text) write850_UTF8(out, static_cast<unsigned char>(c));
  text = out.str();
  return text;
}

void Utility::createCodePageStringMap() {
  codePageStringMap = {{5, "ISO-8859-2"}, {8, "ISO-8859-5"}, {12, "ISO-8859-9"},
                       {17, "SHIFT_JIS"}, {106, "UTF-8"},    {2009, "CP850"}};
}
