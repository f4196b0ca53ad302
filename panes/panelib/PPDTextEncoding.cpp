// PPD texts to UTF-8: as they are for a UTF-8 record (what libcups hands
// over), through iconv for the other language encodings.
#include "PPDTextEncoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "values/Utf16.h"

namespace panelib {
namespace {

const char* charsetOf(PPDTextEncoding encoding) {
  switch (encoding) {
    case PPDTextEncoding::ISOLatin1:
      return "ISO-8859-1";
    case PPDTextEncoding::WindowsLatin1:
      return "WINDOWS-1252";
    case PPDTextEncoding::MacJapanese:
      return "SHIFT_JIS";
    case PPDTextEncoding::MacRoman:
      return "MACINTOSH";
    case PPDTextEncoding::UTF8:
      break;
  }
  return "UTF-8";
}

// The length of text without a last sequence that its lead byte says is
// longer than the bytes left.
size_t withoutCutSequence(const std::string& text) {
  size_t n = text.size();
  size_t back = 0;
  while (back < 3 && back < n && (static_cast<unsigned char>(text[n - 1 - back]) & 0xC0) == 0x80) {
    ++back;
  }
  if (back == n) return n;
  unsigned char lead = static_cast<unsigned char>(text[n - 1 - back]);
  size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return need > back + 1 ? n - 1 - back : n;
}

}  // namespace

std::optional<std::string> ppdUtf8Text(const char* text) {
  if (!text) return std::nullopt;
  std::string t(text);
  t.resize(withoutCutSequence(t));
  if (!platform::values::isValidUtf8(t)) return std::nullopt;
  return t;
}

std::optional<std::string> ppdAsciiText(const char* text) {
  if (!text) return std::nullopt;
  for (const char* p = text; *p; ++p) {
    if (static_cast<unsigned char>(*p) >= 0x80) return std::nullopt;
  }
  return std::string(text);
}

std::optional<std::string> ppdTextInEncoding(const char* text, PPDTextEncoding encoding) {
  if (!text) return std::nullopt;
  if (encoding == PPDTextEncoding::UTF8) return ppdUtf8Text(text);
  iconv_t cd = iconv_open("UTF-8", charsetOf(encoding));
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in(text);
  std::string out(4 * in.size() + 4, '\0');
  char* inPtr = &in[0];
  size_t inLeft = in.size();
  char* outPtr = &out[0];
  size_t outLeft = out.size();
  size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1) || inLeft != 0) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace panelib
