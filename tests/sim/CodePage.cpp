// UTF-8 to a printer's code page through iconv.
#include "sim/CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace npasim {

bool fromUtf8(const std::string& encoding, const std::string& utf8, std::string& out,
              std::string& error) {
  iconv_t cd = iconv_open(encoding.c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    error = "unknown encoding " + encoding;
    return false;
  }
  std::string input = utf8;
  // Four bytes out per byte in is more than any of these encodings needs.
  std::vector<char> buffer(input.size() * 4 + 16);
  char* in = input.empty() ? nullptr : &input[0];
  size_t inLeft = input.size();
  char* outPtr = buffer.data();
  size_t outLeft = buffer.size();
  size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  bool ok = rc != static_cast<size_t>(-1) &&
            iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<size_t>(-1);
  iconv_close(cd);
  // iconv counts characters it could only approximate; a printer text must
  // come out exact.
  if (!ok || rc != 0) {
    error = "\"" + utf8 + "\" cannot be written in " + encoding;
    return false;
  }
  out.assign(buffer.data(), static_cast<size_t>(outPtr - buffer.data()));
  return true;
}

}  // namespace npasim
