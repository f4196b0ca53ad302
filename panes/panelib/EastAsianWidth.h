// The display width of a text field's text in East-Asian columns, as the
// printer's panel shows user and section names: most characters take one
// column, the wide and ambiguous ones of the list take two.
#pragma once
#include <cstdint>
#include <string>

namespace panelib {

// 2 for a code point of the wide list, else 1.
int eastAsianColumns(uint32_t codePoint);

// The width of the text: the sum over its characters, up to a character 0;
// a surrogate pair is one character (its code point), a lone surrogate
// counts 1. Text that is no UTF-8 counts as U+FFFD where it is malformed.
long CFStringGetEastAsianWidth(const std::string& text);

}  // namespace panelib
