// UTF-8 text measured and cut in UTF-16 code units, as the platform's
// strings count characters (lengths, carets and selections).
#pragma once
#include <cstddef>
#include <string>

namespace platform {
namespace values {

// The text's length in UTF-16 units; a malformed byte counts as one unit.
size_t utf16Length(const std::string& utf8);

// UTF-8 to UTF-16 and back. A malformed UTF-8 sequence and a lone
// surrogate become U+FFFD, so both directions always give text.
std::u16string toUtf16(const std::string& utf8);
std::string toUtf8(const std::u16string& utf16);

// The UTF-16 range [location, location + length) of the text, clamped to
// the text; a cut inside a surrogate pair drops that half.
std::string utf16Substring(const std::string& utf8, size_t location, size_t length);

// Whether the bytes are well-formed UTF-8 (no surrogates, no overlongs).
bool isValidUtf8(const std::string& bytes);

}  // namespace values
}  // namespace platform
