// MacRoman text from the print dialog and the page-info file, decoded to
// UTF-8: one character per byte, so every byte value has its character.
#pragma once
#include <string>

namespace psfinisher {

std::string macRomanToUtf8(const std::string& bytes);

}  // namespace psfinisher
