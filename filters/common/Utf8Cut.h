// Cutting texts to a fixed room without splitting a UTF-8 character, so a
// cut name or value stays readable text for the printer.
#pragma once
#include <cstddef>
#include <string>

// The first max bytes of text at most, ending before a UTF-8 character
// that would not fit whole (at most three bytes shorter).
inline std::string sCutUtf8(const std::string& text, size_t max) {
  if (text.size() <= max) return text;
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  size_t lead = max;
  while (lead > 0 && max - lead < 3 && (byte(lead) & 0xC0) == 0x80) --lead;
  // Only a character that begins with a lead byte is kept out whole; other
  // bytes are no UTF-8 and are cut where the room ends.
  return text.substr(0, lead < max && byte(lead) >= 0xC0 ? lead : max);
}
