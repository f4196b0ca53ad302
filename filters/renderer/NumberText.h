// Numbers at the start of option values, read the way the C library's atoi
// and atof read them, but with a checked range.
#pragma once
#include <string>

// Optional leading white space, an optional sign, decimal digits; stops at
// the first other character. No digits gives 0; a value beyond the range of
// int gives the nearest end of the range.
int parseLeadingInt(const std::string& text);

// As parseLeadingInt, with an optional fraction and exponent. No digits, or
// a value beyond the range of double, gives 0.0. "inf", "nan" and
// hexadecimal forms are not numbers here.
double parseLeadingDouble(const std::string& text);
