// The hexadecimal text of the print-dialog panes.
#include "common/HexText.h"

#include <cstring>

namespace {

// Can be negative: 'A' is 65 - 55 = 10, ':' is 58 - 48 = 10, but '(' is 40 - 48 = -8. No character
// is rejected.
int charValue(unsigned char c) {
  return c > '@' ? c - 55 : c - 48;
}

char pairValue(const char* pair) {
  int v = charValue(static_cast<unsigned char>(pair[0])) * 16 +
          charValue(static_cast<unsigned char>(pair[1]));
  // The mask brings negative sums back into a byte: "(0" gives -8 * 16 + 0 = -128, which becomes
  // 0x80.
  return static_cast<char>(static_cast<unsigned char>(v & 0xFF));
}

}  // namespace

size_t VDCStringDecode(const char* text, char* output, size_t textLength, size_t outputSize) {
  // The check for a zero outputSize also keeps outputSize - 1 below from wrapping round.
  if (!text || !output || textLength % 2 != 0 || outputSize == 0) return 0;
  size_t count = textLength / 2;
  if (count > outputSize - 1) count = outputSize - 1;
  for (size_t i = 0; i < count; ++i) output[i] = pairValue(text + 2 * i);
  output[count] = '\0';
  return count;
}

std::string VDCStringDecode(const char* text) {
  std::string out;
  if (!text) return out;
  size_t length = std::strlen(text);
  out.reserve(length / 2);
  // Testing i + 1 keeps the pair inside the text when its length is odd.
  for (size_t i = 0; i + 1 < length; i += 2) out.push_back(pairValue(text + i));
  return out;
}

std::string VDCStringEncode(const unsigned char* bytes, size_t count) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  if (!bytes) return out;
  out.reserve(2 * count);
  for (size_t i = 0; i < count; ++i) {
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 0x0F]);
  }
  return out;
}
