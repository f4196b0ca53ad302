// The text encodings of the panes' stored values. Byte level: upper-case
// hexadecimal (VDCStringEncodeMFP, the filters' form) and the nibble form
// (VDCStringEncode: two characters a byte, '0' plus the byte shifted right
// by four with its sign, then '0' plus its low four bits: "Az" is "417:",
// 0xE3 is ".3"). Each writes into a caller's buffer of outSize bytes and
// refuses (answers 0, writes nothing) a count that would not fit with its
// terminating zero. Text level: a text's UTF-8 as hexadecimal and back.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace panelib {

// Longest UTF-8 text VDCFStringEncode takes.
constexpr size_t kMaxEncodedTextBytes = 255;

// count bytes as 2 * count upper-case hexadecimal digits and a zero; needs
// outSize >= 2 * count + 1. Answers 2 * count (0 for a null pointer or no
// room).
size_t VDCStringEncodeMFP(const unsigned char* bytes, char* out, size_t count, size_t outSize);

// count characters of hexadecimal text, a byte for each whole pair (a last
// single character is left undecoded), then a zero; needs outSize >=
// count / 2 + 1. A character below 'A' is worth its value minus '0', any
// other its value minus 55. Answers the number of bytes.
size_t VDCStringDecodeMFP(const char* text, unsigned char* out, size_t count, size_t outSize);

// The nibble form and its inverse, with the same bounds.
size_t VDCStringEncode(const unsigned char* bytes, char* out, size_t count, size_t outSize);
size_t VDCStringDecode(const char* text, unsigned char* out, size_t count, size_t outSize);

// The text's UTF-8 (at most 255 bytes) as upper-case hexadecimal; none for
// a longer text.
std::optional<std::string> VDCFStringEncode(const std::string& text);
// The inverse: ASCII hexadecimal of at most 510 characters (what the
// encoder writes at most), decoded pair by pair; none for longer or
// non-ASCII text, or bytes that are no UTF-8.
std::optional<std::string> VDCFStringDecode(const std::string& text);

// The password form that no pane reaches: the empty text for a text of at
// most 255 UTF-8 bytes, none otherwise; the numbers are not used.
std::optional<std::string> VDCFStringEncodeWithEncrypt(const std::string& text, int first,
                                                       int second);
// ASCII hexadecimal of at most 1023 characters; of the decoded bytes at most
// the first 256 are kept, ending before the first '+'; none when they are no
// UTF-8. The numbers are not used.
std::optional<std::string> VDCFStringDecodeWithDecrypt(const std::string& text, int first,
                                                       int second);

}  // namespace panelib
