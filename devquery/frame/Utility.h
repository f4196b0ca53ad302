// Small helpers of the device-query library: device texts to UTF-8, the OS
// kind and version, the CUPS 2.0 flag, the locale language, upper case.
#pragma once
#include <map>
#include <sstream>
#include <string>

#include "OSDetails.h"

class Utility {
 public:
  Utility() = default;
  ~Utility() = default;

  // On Darwin major is the OS X minor version; 0 or -1 (uname failed).
  static int getCurrentOSDetails(SysOSType& kind, int& major, int& minor);
  // True on OS X 10.10 and later.
  static bool initCUPS_2_0();
  static bool isCUPS_2_0() { return cups_2_0; }
  // APPLE_LANG when set (even empty), else LANG, cut before the first ".".
  static int getCurrentLocaleLang(std::string& lang);
  static int getCurrentLocaleCountryCode(std::string& code);
  // Converts from the IANA character set codePage; 0 when output holds
  // the text in UTF-8, -1 when output holds the input unchanged.
  static int convertStringToUTF8(int codePage, std::string input, std::string& output);
  // Upper-cases a to z in place.
  static void toUpper(std::string& text);
  // Code page 850 to UTF-8 by a built-in table; replaces text and returns
  // a copy.
  static std::string convert850_UTF8(std::string& text);
  static void write850_UTF8(std::ostringstream& out, unsigned char byte);
  static void createCodePageStringMap();

  // IANA character-set number -> converter encoding name.
  static std::map<int, std::string> codePageStringMap;
  static bool cups_2_0;
};
