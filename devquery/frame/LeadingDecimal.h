// The decimal number at the start of a text, read as the C library's atoi
// and atol read one, without their overflow.
#pragma once
#include <string>

// Leading white space, an optional sign, then decimal digits, from `from`
// on; no digits reads as 0. A value beyond the range of long long gives
// the nearest end of that range, so each caller clamps to its own type.
long long leadingDecimal(const std::string& text, size_t from = 0);

// As leadingDecimal, held in the range of int.
int leadingDecimalInt(const std::string& text, size_t from = 0);
