// Character-boundary cuts of UTF-8 texts.
#include "Utf8Cut.h"

#include <string.h>

namespace corvane {

// Decodes one UTF-8 character at a time and uses its length to cut texts into fixed slots.
// copyTextCut asks utf8CutLength for the prefix that fits beside the zero byte, and utf8CutLength
// steps through the text with utf8SequenceAt, which accepts a sequence only when it is whole and
// well formed.
size_t utf8SequenceAt(const char* text, size_t length, size_t at, uint32_t* codePoint) {
  if (at >= length) return 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  unsigned char lead = bytes[at];
  size_t need;
  uint32_t value;
  uint32_t lowest;
  if (lead < 0x80) {
    if (codePoint) *codePoint = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    need = 2, value = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 3, value = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 4, value = lead & 0x07, lowest = 0x10000;
  } else {
    return 0;
  }
  if (need > length - at) return 0;
  for (size_t i = 1; i < need; ++i) {
    unsigned char c = bytes[at + i];
    if ((c & 0xC0) != 0x80) return 0;
    value = (value << 6) | (c & 0x3F);
  }
  // E0 80 AF has the right shape but decodes to 0x2F, below 0x800, so it is refused as overlong.
  if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  if (codePoint) *codePoint = value;
  return need;
}

size_t utf8CutLength(const char* text, size_t length, size_t max) {
  if (length <= max) return length;
  size_t at = 0;
  while (at < length) {
    size_t n = utf8SequenceAt(text, length, at, nullptr);
    if (n == 0) n = 1;
    // at never passes max, so max - at cannot wrap. With max 2, "a" before a two-byte character
    // stops at 1.
    if (n > max - at) break;
    at += n;
  }
  return at;
}

void copyTextCut(char* slot, size_t width, const char* text, size_t length) {
  if (width == 0) return;
  size_t n = text ? utf8CutLength(text, length, width - 1) : 0;
  if (n > 0) memcpy(slot, text, n);
  slot[n] = '\0';
}

void copyTextCut(char* slot, size_t width, const std::string& text) {
  copyTextCut(slot, width, text.data(), text.size());
}

}  // namespace corvane
