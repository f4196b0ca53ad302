// Arbitrary bytes as the stored texts of the mono panes (the per-printer
// dictionary's values come from stored settings): the hexadecimal and
// nibble decoders with every count and a buffer that may be too small, the
// text decoders, and the round trips that must hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "TextEncodings.h"
#include "values/Utf16.h"

using namespace panelib;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte sizes the output buffer, the rest is the text.
  size_t room = data[0];
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::vector<unsigned char> out(room + 1);
  for (size_t count : {text.size(), text.size() / 2, size_t(1)}) {
    if (count > text.size()) continue;
    VDCStringDecodeMFP(text.data(), out.data(), count, room);
    VDCStringDecode(text.data(), out.data(), count, room);
  }
  std::vector<char> encoded(room + 1);
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  VDCStringEncodeMFP(bytes, encoded.data(), text.size(), room);
  VDCStringEncode(bytes, encoded.data(), text.size(), room);

  VDCFStringDecode(text);
  VDCFStringDecodeWithDecrypt(text, 1, 2);
  VDCFStringEncodeWithEncrypt(text, 1, 2);

  // What is encoded decodes back to the same text.
  std::optional<std::string> hex = VDCFStringEncode(text);
  if (hex && VDCFStringDecode(*hex) != text) abort();
  if (!hex && text.size() <= kMaxEncodedTextBytes && platform::values::isValidUtf8(text)) abort();
  std::vector<char> nibble(2 * text.size() + 1);
  size_t n = VDCStringEncode(bytes, nibble.data(), text.size(), nibble.size());
  std::vector<unsigned char> back(text.size() + 1);
  if (VDCStringDecode(nibble.data(), back.data(), n, back.size()) != text.size()) abort();
  if (std::string(reinterpret_cast<char*>(back.data()), text.size()) != text) abort();
  return 0;
}
