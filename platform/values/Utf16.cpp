// UTF-8 <-> UTF-16 conversion and UTF-16 measurement of UTF-8 text.
#include "values/Utf16.h"

namespace platform {
namespace values {
namespace {

// All conversion goes through single code points: decodeOne reads the next one from UTF-8,
// appendUtf8 writes one out, and the public functions loop over them. The decoder moves the index
// itself, so the loops that call it have no increment of their own. Because malformed input is
// replaced only there, length, conversion and validation agree on how many bytes a bad sequence
// uses up.
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i]; advances i. Malformed input gives
// U+FFFD and consumes one byte.
char32_t decodeOne(const std::string& text, size_t& i) {
  unsigned char c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  size_t need = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if ((c & 0xE0) == 0xC0) {
    need = 1, cp = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    need = 2, cp = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    need = 3, cp = c & 0x07, min = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  // The lead byte and need more bytes must fit in what is left; i is below the size, so the
  // subtraction cannot wrap. A lone C3 at the end has need 1 and 1 byte left, and is replaced.
  if (need >= text.size() - i) {
    ++i;
    return kReplacement;
  }
  for (size_t k = 1; k <= need; ++k) {
    unsigned char d = static_cast<unsigned char>(text[i + k]);
    if ((d & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (d & 0x3F);
  }
  // min catches overlong forms: C0 AF decodes to 0x2F, which is below 0x80. Only the lead byte is
  // consumed, so AF is then read as a bad lead and gives a second U+FFFD.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += need + 1;
  return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

size_t utf16Length(const std::string& utf8) {
  size_t units = 0;
  for (size_t i = 0; i < utf8.size();) units += decodeOne(utf8, i) >= 0x10000 ? 2 : 1;
  return units;
}

std::u16string toUtf16(const std::string& utf8) {
  std::u16string out;
  // Enough for any input: one to three bytes give one unit, four bytes give two.
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = decodeOne(utf8, i);
    if (cp >= 0x10000) {
      // For U+1F5A8 the rest is 0xF5A8: the upper ten bits 0x3D give D83D, the lower ten bits
      // 0x1A8 give DDA8.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string toUtf8(const std::u16string& utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t u = utf16[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, u);
    }
  }
  return out;
}

std::string utf16Substring(const std::string& utf8, size_t location, size_t length) {
  std::u16string units = toUtf16(utf8);
  if (location > units.size()) location = units.size();
  // Compared with what is left rather than by adding location and length, which could overflow.
  // The clamp of location must come first, or this subtraction would wrap.
  if (length > units.size() - location) length = units.size() - location;
  return toUtf8(units.substr(location, length));
}

bool isValidUtf8(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size();) {
    size_t before = i;
    char32_t cp = decodeOne(bytes, i);
    // A real U+FFFD in the text takes three bytes; a replacement for a bad
    // byte takes one.
    if (cp == kReplacement && i - before != 3) return false;
  }
  return true;
}

}  // namespace values
}  // namespace platform
