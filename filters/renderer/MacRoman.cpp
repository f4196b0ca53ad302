// Mac Roman to UTF-8 through iconv.
#include "MacRoman.h"

#include <iconv.h>

#include <vector>

std::string macRomanToUtf8(const std::string& bytes) {
  iconv_t cd = iconv_open("UTF-8", "MACINTOSH");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // Without the converter only the ASCII half is certain.
    std::string ascii = bytes;
    for (char& c : ascii) {
      if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    }
    return ascii;
  }
  // Every Mac Roman character takes at most three UTF-8 bytes.
  std::vector<char> out(bytes.size() * 3 + 1);
  std::vector<char> in(bytes.begin(), bytes.end());
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  while (inLeft > 0) {
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)) break;
    // A byte without a character (none in Mac Roman, but converters differ).
    if (outLeft == 0) break;
    *outPtr++ = '?';
    --outLeft;
    ++inPtr;
    --inLeft;
  }
  iconv_close(cd);
  return std::string(out.data(), static_cast<size_t>(outPtr - out.data()));
}
