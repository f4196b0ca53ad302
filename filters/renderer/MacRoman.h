// The single-line text of the engine comes as Mac Roman bytes; pango
// takes UTF-8.
#pragma once
#include <string>

// Every byte as its Mac Roman character, in UTF-8.
std::string macRomanToUtf8(const std::string& bytes);
