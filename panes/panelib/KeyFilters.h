// What a text field takes while the user types: the character filters of
// the edit-info table's classes, the step over UTF-16 units that finds
// each character, the filtered copy of a text, and form C (composed
// characters) before a text is measured.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace panelib {

// Whether the character (a code point) is allowed.
bool NumericKeyFilter(uint32_t c);       // '0' to '9'
bool AlphaNumericKeyFilter(uint32_t c);  // digits and ASCII letters
bool AsciiKeyFilter(uint32_t c);         // 0x20 to 0x7E except '"' and '+'
bool WideCharKeyFilter(uint32_t c);      // always
bool SpecialKeyFilter(uint32_t c);       // 3, 8, 9, 13, 16, 27 to 31, 127

// The filter of the key's type in the bundle's edit-info table (a key not
// in the table takes every character).
bool FilterEditTextInputKey(const char* key, uint32_t c);

// The character at a UTF-16 index: a surrogate unit is combined with the
// unit after it into a code point of U+10000 or above (a surrogate at the
// end stands for itself). *next is index + 1. 0 outside the text.
uint32_t UCFindComposedCharAtIndex(const char16_t* characters, size_t count, size_t index,
                                   size_t* next);

// The units, in order, whose character passes the key's filter; the empty
// text when none does; none only for no characters at all (null).
std::optional<std::u16string> CheckUniCharString(const char16_t* characters, size_t count,
                                                 const char* key);

// The text in Unicode normalization form C; none for none or for text that
// is no UTF-8.
std::optional<std::string> stringConvertNormalize(const std::optional<std::string>& text);

}  // namespace panelib
