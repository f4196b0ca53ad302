// The user's language for renderer's tests: "APPLE_LANG" and "LANG" set
// (or unset, for null) until the object goes, and strings files written
// as renderer reads them.
#pragma once
#include <string>

class ScopedLocale {
 public:
  ScopedLocale(const char* appleLang, const char* lang);
  ~ScopedLocale();
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  struct Saved {
    bool set = false;
    std::string value;
  };
  Saved apple_, lang_;
};

// UTF-8 text as UTF-16 in the machine's byte order.
std::string utf16Bytes(const std::string& utf8);
// Writes `<folder>/<lang>.lproj/Localizable.strings` from UTF-8 text.
void writeStringsFile(const std::string& folder, const std::string& lang, const std::string& utf8);
