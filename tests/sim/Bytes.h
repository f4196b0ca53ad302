// Hex text and big-endian fields: how the simulated printer writes and shows
// its bytes.
#pragma once
#include <cstdint>
#include <string>

namespace npasim {

// "A5 00 07": upper-case digits, one blank between bytes.
std::string toHex(const std::string& bytes);

// Reads hex digit pairs; blanks between bytes are optional ("A5 00" or
// "A500"). False on any other character or an odd digit count.
bool parseHex(const std::string& text, std::string& out);

// Appends value in width bytes, most significant first. False (nothing
// appended) when the value does not fit.
bool appendBigEndian(std::string& out, uint64_t value, int width);

// The big-endian value of bytes[at, at + width); the caller checks the range.
uint64_t readBigEndian(const std::string& bytes, size_t at, int width);

}  // namespace npasim
