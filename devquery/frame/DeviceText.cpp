// Cleaning device texts for "ATTR: " and "PPD: " lines.
#include "DeviceText.h"

namespace {

// Filters a device text byte by byte and then limits its length, so dropped control characters do
// not count towards the 64 bytes.
const size_t kMaxNameBytes = 64;

bool isContinuationByte(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

}  // namespace

std::string cleanDeviceText(const std::string& text) {
  std::string clean;
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) continue;
    if (ch == '"' || ch == '\'' || ch == '\\' || ch == ',') ch = ' ';
    clean += ch;
  }
  if (clean.size() > kMaxNameBytes) {
    // Index 64 is the first byte cut off; if it continues a character, the cut moves back to that
    // character's start.
    size_t cut = kMaxNameBytes;
    while (cut > 0 && isContinuationByte(static_cast<unsigned char>(clean[cut]))) --cut;
    clean.resize(cut);
  }
  return clean;
}
