// Texts from the print dialog, the print system and the page-info file,
// decoded to UTF-8. MacRoman has a character for every byte value, so
// nothing is lost; a text that is already UTF-8 is taken as it is.
#pragma once
#include <string>

namespace psfinisher {

std::string macRomanToUtf8(const std::string& bytes);

// Well-formed UTF-8 as a whole: no stray, overlong or cut sequence, no
// surrogate, nothing beyond U+10FFFF.
bool isValidUtf8(const std::string& bytes);

// A job option value or the user name: UTF-8 when it is valid UTF-8 as a
// whole (ASCII is), else MacRoman, as the older print dialogs wrote it.
std::string jobTextToUtf8(const std::string& bytes);

}  // namespace psfinisher
