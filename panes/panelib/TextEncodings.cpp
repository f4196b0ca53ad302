// Hexadecimal and nibble forms of stored texts.
#include "TextEncodings.h"

#include <cstring>
#include <vector>

#include "common/HexText.h"
#include "values/Utf16.h"

namespace panelib {
namespace {

// Converts stored texts between raw bytes and two printable forms of two characters a byte. The
// byte-level functions test pointers and room before they touch the buffer; the upper-case form is
// then handed to the filters' global functions, while the nibble form is computed here. The
// text-level functions put length limits and a UTF-8 test around this: encoding tests the text
// before it converts, decoding tests length and ASCII first and UTF-8 last.
constexpr size_t kMaxDecodedText = 2 * kMaxEncodedTextBytes;
constexpr size_t kMaxDecryptText = 1023;
constexpr size_t kMaxDecryptBytes = 256;

// Room for 2 * count characters and the zero, without overflow.
bool encodeFits(size_t count, size_t outSize) {
  // The zero test must come first, since outSize - 1 is unsigned and would wrap to a huge room.
  // With outSize 8, (8 - 1) / 2 is 3: three bytes fit, four are refused.
  return outSize > 0 && count <= (outSize - 1) / 2;
}

bool isAscii(const std::string& text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

// The bytes of a hexadecimal text; none unless it is ASCII of at most
// maxLength characters.
std::optional<std::string> decodeHexText(const std::string& text, size_t maxLength) {
  if (text.size() > maxLength || !isAscii(text)) return std::nullopt;
  // One byte more than the pairs need, for the terminating zero; it also keeps the buffer from
  // being empty for an empty text.
  std::vector<unsigned char> bytes(text.size() / 2 + 1);
  size_t n = VDCStringDecodeMFP(text.data(), bytes.data(), text.size(), bytes.size());
  // Built from the count, so a decoded zero byte does not end the text early.
  return std::string(reinterpret_cast<const char*>(bytes.data()), n);
}

std::optional<std::string> ifUtf8(std::string bytes) {
  if (!platform::values::isValidUtf8(bytes)) return std::nullopt;
  return bytes;
}

}  // namespace

size_t VDCStringEncodeMFP(const unsigned char* bytes, char* out, size_t count, size_t outSize) {
  if (!bytes || !out || !encodeFits(count, outSize)) return 0;
  // The filters' encoder: one implementation of the upper-case form.
  std::string hex = ::VDCStringEncode(bytes, count);
  std::memcpy(out, hex.data(), hex.size());
  out[hex.size()] = '\0';
  return hex.size();
}

size_t VDCStringDecodeMFP(const char* text, unsigned char* out, size_t count, size_t outSize) {
  size_t pairs = count / 2;
  if (!text || !out || outSize == 0 || pairs > outSize - 1) return 0;
  // The filters' pair rule, over the whole pairs only.
  return ::VDCStringDecode(text, reinterpret_cast<char*>(out), 2 * pairs, outSize);
}

size_t VDCStringEncode(const unsigned char* bytes, char* out, size_t count, size_t outSize) {
  if (!bytes || !out || !encodeFits(count, outSize)) return 0;
  for (size_t i = 0; i < count; ++i) {
    // The signed cast makes high run from -8 to 7, so the character lies between '(' and '7'. For
    // 0x80 it is -128 >> 4 = -8, which gives '('.
    int high = static_cast<signed char>(bytes[i]) >> 4;
    out[2 * i] = static_cast<char>('0' + high);
    out[2 * i + 1] = static_cast<char>('0' + (bytes[i] & 0x0F));
  }
  out[2 * count] = '\0';
  return 2 * count;
}

size_t VDCStringDecode(const char* text, unsigned char* out, size_t count, size_t outSize) {
  size_t pairs = count / 2;
  if (!text || !out || outSize == 0 || pairs > outSize - 1) return 0;
  for (size_t i = 0; i < pairs; ++i) {
    int high = static_cast<signed char>(text[2 * i]) - '0';
    int low = static_cast<unsigned char>(text[2 * i + 1]) - '0';
    // The mask brings a negative high part back into a byte: "(0" gives -8 * 16 + 0 = -128, and
    // that is 0x80 again.
    out[i] = static_cast<unsigned char>((high * 16 + low) & 0xFF);
  }
  out[pairs] = 0;
  return pairs;
}

std::optional<std::string> VDCFStringEncode(const std::string& text) {
  if (text.size() > kMaxEncodedTextBytes || !platform::values::isValidUtf8(text)) {
    return std::nullopt;
  }
  return ::VDCStringEncode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::optional<std::string> VDCFStringDecode(const std::string& text) {
  std::optional<std::string> bytes = decodeHexText(text, kMaxDecodedText);
  if (!bytes) return std::nullopt;
  return ifUtf8(std::move(*bytes));
}

std::optional<std::string> VDCFStringEncodeWithEncrypt(const std::string& text, int, int) {
  if (text.size() > kMaxEncodedTextBytes || !platform::values::isValidUtf8(text)) {
    return std::nullopt;
  }
  return std::string();
}

std::optional<std::string> VDCFStringDecodeWithDecrypt(const std::string& text, int, int) {
  std::optional<std::string> bytes = decodeHexText(text, kMaxDecryptText);
  if (!bytes) return std::nullopt;
  std::string kept = bytes->substr(0, kMaxDecryptBytes);
  // Without a '+' find answers npos and the whole text stays. Both cuts come before the UTF-8
  // test, so a character split at byte 256 makes the result none.
  kept = kept.substr(0, kept.find('+'));
  return ifUtf8(std::move(kept));
}

}  // namespace panelib
