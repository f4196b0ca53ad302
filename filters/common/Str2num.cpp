// Decimal numbers from job-option text.
#include "common/Str2num.h"

#include <climits>
#include <cstdint>

int str2num(const char* text) {
  if (!text) return 0;
  bool negative = text[0] == '-';
  const char* p = negative ? text + 1 : text;
  // Counted in 64 bits and stopped growing past the int range.
  const int64_t limit = static_cast<int64_t>(INT_MAX) + 1;
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (value <= limit) value = value * 10 + (*p - '0');
  }
  if (negative) return value >= limit ? INT_MIN : static_cast<int>(-value);
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}
