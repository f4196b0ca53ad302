// Small text helpers of the finishing filter: comparisons without regard to
// case, the escape passes, integer values as the job options give them, and
// the cleaning and masking of values that go into PJL.
#pragma once
#include <cstddef>
#include <string>

namespace psfinisher {

// ASCII comparison without regard to case.
bool equalsIgnoreCase(const std::string& a, const std::string& b);
bool beginsWithIgnoreCase(const std::string& text, const std::string& prefix);

// Exact byte comparisons of the PostScript passes.
bool containsText(const std::string& line, const char* text);
bool beginsWith(const std::string& line, const char* prefix);

// Replaces every occurrence of the pattern (compared without regard to case)
// in one left-to-right sweep; replacement text is not scanned again.
std::string replaceAllIgnoreCase(const std::string& text, const std::string& pattern,
                                 const std::string& replacement);

// The value of the leading decimal digits after optional white space and a
// sign; 0 when there are none. Values beyond the int range are clamped.
int intValue(const std::string& text);

// Clamps a wide result into the int range.
int clampToInt(long long value);

// A value that goes between the double quotes of a PJL command: '"' becomes
// '\'' and control characters are dropped, so it can neither end the quotes
// nor start a new command.
std::string cleanPjlValue(const std::string& value);

// Number of characters in UTF-8 text (lead bytes only).
size_t characterCount(const std::string& utf8);

// One '*' per character of the text.
std::string maskedText(const std::string& utf8);

}  // namespace psfinisher
