// MacRoman decoding through iconv ("MACINTOSH" in glibc). The upper half is
// converted once into a table, so decoding a text can never fail half-way.
#include "MacRoman.h"

#include <iconv.h>

#include <array>
#include <cstdint>

namespace psfinisher {
namespace {

// Turns text of uncertain encoding into UTF-8. The choice is made for a text as a whole:
// well-formed UTF-8 is returned unchanged, anything else is converted byte by byte as MacRoman.
// Bytes from 0x80 up come from a table of 128 strings that is filled through iconv on first use
// and shared from then on.
const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD, should iconv lack the code page

using UpperHalf = std::array<std::string, 128>;

std::string convertByte(iconv_t cd, unsigned char byte) {
  char in[1] = {static_cast<char>(byte)};
  char out[8];
  char* inPtr = in;
  char* outPtr = out;
  size_t inLeft = sizeof in;
  size_t outLeft = sizeof out;
  // Puts the converter back in its initial state, so that a byte that failed cannot affect the
  // next one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) {
    return kReplacement;
  }
  return std::string(out, static_cast<size_t>(outPtr - out));
}

UpperHalf buildUpperHalf() {
  UpperHalf table;
  iconv_t cd = iconv_open("UTF-8", "MACINTOSH");
  const bool open = cd != reinterpret_cast<iconv_t>(static_cast<intptr_t>(-1));
  for (size_t i = 0; i < table.size(); ++i) {
    table[i] = open ? convertByte(cd, static_cast<unsigned char>(0x80 + i)) : kReplacement;
  }
  if (open) iconv_close(cd);
  return table;
}

const UpperHalf& upperHalf() {
  static const UpperHalf table = buildUpperHalf();
  return table;
}

}  // namespace

std::string macRomanToUtf8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    // char may be signed; without the cast, bytes from 0x80 up would be negative, pass as ASCII
    // and never reach the table.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      out += upperHalf()[byte - 0x80];
    }
  }
  return out;
}

bool isValidUtf8(const std::string& bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  for (size_t i = 0; i < n;) {
    const unsigned char lead = p[i];
    size_t extra;
    unsigned long cp;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is refused here, which also keeps the loop below
    // inside the buffer.
    if (n - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Refuses values written with more bytes than they need: E0 80 80 decodes to 0, below the
    // 0x800 that three bytes must reach.
    const unsigned long least = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

std::string jobTextToUtf8(const std::string& bytes) {
  return isValidUtf8(bytes) ? bytes : macRomanToUtf8(bytes);
}

}  // namespace psfinisher
