// Whether two paths name the same file (through links too).
#pragma once
#include <string>

// True when both exist and are one file; false when either is missing.
bool isSameFile(const std::string& a, const std::string& b);
