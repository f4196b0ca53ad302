// Checked reading of numbers at the start of option values.
#include "NumberText.h"

#include <cctype>
#include <charconv>

#include "LeadingDecimal.h"

namespace {

// Reads a number from the front of an option value and ignores what follows it. Integers go
// straight to leadingDecimalInt; for doubles the code finds the end of the decimal number itself,
// then gives std::from_chars exactly that span.
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

size_t skipSpace(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

size_t skipDigits(const std::string& text, size_t i) {
  while (i < text.size() && isDigit(text[i])) ++i;
  return i;
}

}  // namespace

int parseLeadingInt(const std::string& text) {
  return leadingDecimalInt(text);
}

double parseLeadingDouble(const std::string& text) {
  size_t start = skipSpace(text);
  size_t i = start;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t mantissa = i;
  size_t end = skipDigits(text, i);
  bool digits = end > mantissa;
  if (end < text.size() && text[end] == '.') {
    size_t fraction = skipDigits(text, end + 1);
    digits = digits || fraction > end + 1;
    end = fraction;
  }
  if (!digits) return 0.0;
  // An exponent counts only with at least one digit after it: "3e" leaves end before the 'e' and
  // reads as 3.
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    size_t j = end + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    size_t exponentEnd = skipDigits(text, j);
    if (exponentEnd > j) end = exponentEnd;
  }
  double value = 0.0;
  // from_chars takes no leading plus, so the span starts after the sign, which is applied to the
  // result below.
  auto result =
      std::from_chars(text.data() + mantissa, text.data() + end, value, std::chars_format::general);
  if (result.ec != std::errc()) return 0.0;
  return negative ? -value : value;
}
