// Arbitrary device bytes in any code page. The first byte picks the code
// page; the rest is the text. A failed conversion must hand the input back
// unchanged, a successful one valid UTF-8; code page 850 must agree with
// the built-in table.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Utility.h"

namespace {

const int kCodePages[] = {5, 8, 12, 17, 106, 2009, 4, 0, -1, 3, 2147483647};

bool validUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80             ? 1
                 : (c & 0xE0) == 0xC0 ? 2
                 : (c & 0xF0) == 0xE0 ? 3
                 : (c & 0xF8) == 0xF0 ? 4
                                      : 0;
    if (len == 0 || i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

void check(bool ok) {
  if (!ok) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  int codePage = kCodePages[data[0] % (sizeof kCodePages / sizeof kCodePages[0])];
  std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string output;
  int result = Utility::convertStringToUTF8(codePage, input, output);
  check(result == 0 || result == -1);
  if (result == -1) check(output == input);
  bool converts = Utility::codePageStringMap.count(codePage) && codePage != 106;
  if (result == 0 && converts) check(validUtf8(output));
  if (!converts) check(result == 0 && output == input);
  if (codePage == 2009 && result == 0 && input.find('\0') == std::string::npos) {
    std::string table = input;
    Utility::convert850_UTF8(table);
    check(output == table);
  }
  return 0;
}
