// The hexadecimal text in which the print-dialog panes store protected and
// free-text job options. Each byte is two characters H L; a character c is
// worth c - 55 above "@" and c - 48 otherwise, and the byte is
// (value(H) * 16 + value(L)) mod 256. That reads upper-case hexadecimal and
// the two-character nibble form ("(" to "/" for high nibbles 8 to F, "0" to
// "?" for low nibbles) alike; lower-case digits are not hexadecimal here.
#pragma once
#include <cstddef>
#include <string>

// psjobfilter's decoder: textLength characters of text into output, which
// holds outputSize bytes; the bytes that fit (outputSize - 1 at most) are
// written NUL-terminated and counted. A null argument, an odd length or no
// room gives 0 and leaves output as it was.
size_t VDCStringDecode(const char* text, char* output, size_t textLength, size_t outputSize);

// pjlwrapfilter's decoder: every pair up to the end of the text; a final
// single character is not decoded. Null gives an empty result.
std::string VDCStringDecode(const char* text);

// Each byte as two upper-case hexadecimal digits.
std::string VDCStringEncode(const unsigned char* bytes, size_t count);
