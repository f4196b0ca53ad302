// Saturating reading of decimal prefixes.
#include "LeadingDecimal.h"

#include <algorithm>
#include <cctype>
#include <climits>

// Gathers the digits as an unsigned magnitude that sticks at 2^63, then applies the sign; the int
// form clamps that result once more.
long long leadingDecimal(const std::string& text, size_t from) {
  size_t pos = from;
  while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  // The magnitude of LLONG_MIN is the largest one either sign can take.
  const unsigned long long limit = static_cast<unsigned long long>(LLONG_MAX) + 1;
  unsigned long long magnitude = 0;
  for (; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++pos) {
    const unsigned digit = static_cast<unsigned>(text[pos] - '0');
    // Tested before multiplying, so nothing wraps: 922337203685477580 followed by 8 lands exactly
    // on the limit, followed by 9 it is set to it.
    magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
  }
  // 2^63 does not fit a positive long long, so this value cannot be reached by negation.
  if (negative) return magnitude == limit ? LLONG_MIN : -static_cast<long long>(magnitude);
  return magnitude >= limit ? LLONG_MAX : static_cast<long long>(magnitude);
}

int leadingDecimalInt(const std::string& text, size_t from) {
  return static_cast<int>(std::clamp<long long>(leadingDecimal(text, from), INT_MIN, INT_MAX));
}
