// Reads a simulated printer's description (the text format of README.md).
#pragma once
#include <string>

#include "sim/Description.h"

namespace npasim {

// Parses text; every answer comes out encoded (packets and pieces filled).
// False with "LINE: message" in error on the first fault.
bool parseDescription(const std::string& text, Description& out, std::string& error);

// The same for a file; messages start with the file name.
bool loadDescription(const std::string& path, Description& out, std::string& error);

}  // namespace npasim
