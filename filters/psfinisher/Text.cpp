// Small text helpers of the finishing filter.
#include "Text.h"

#include <cctype>
#include <climits>

namespace psfinisher {
namespace {

char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool matchesAt(const std::string& text, size_t pos, const std::string& pattern) {
  // Needs pos <= text.size(), or the unsigned subtraction wraps; callers pass 0 or a position
  // inside the text. Comparing with what remains also keeps text[pos + i] in bounds.
  if (pattern.size() > text.size() - pos) return false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (lowerAscii(text[pos + i]) != lowerAscii(pattern[i])) return false;
  }
  return true;
}

bool isBlank(char c) {
  // The range '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return.
  return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && matchesAt(a, 0, b);
}

bool beginsWithIgnoreCase(const std::string& text, const std::string& prefix) {
  return matchesAt(text, 0, prefix);
}

bool containsText(const std::string& line, const char* text) {
  return line.find(text) != std::string::npos;
}

bool beginsWith(const std::string& line, const char* prefix) {
  // compare() clips the count to the line's length, so a line shorter than the prefix is simply
  // unequal.
  return line.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

std::string replaceAllIgnoreCase(const std::string& text, const std::string& pattern,
                                 const std::string& replacement) {
  // An empty pattern would match everywhere and advance pos by zero, so the loop below would never
  // end.
  if (pattern.empty()) return text;
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    if (matchesAt(text, pos, pattern)) {
      out += replacement;
      pos += pattern.size();
    } else {
      out += text[pos++];
    }
  }
  return out;
}

int clampToInt(long long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

int intValue(const std::string& text) {
  size_t pos = 0;
  while (pos < text.size() && isBlank(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  // Wider than int, so the one digit added past the range still fits: "9999999999" reaches
  // 9999999999 and is clamped to INT_MAX.
  long long value = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
    // Stop growing once past the int range; the clamp below decides.
    if (value <= static_cast<long long>(INT_MAX) + 1) value = value * 10 + (text[pos] - '0');
  }
  // Negated before clamping, so "-2147483648" comes out exactly as INT_MIN.
  return clampToInt(negative ? -value : value);
}

std::string cleanPjlValue(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    if (c == '"') {
      out += '\'';
    } else if (static_cast<unsigned char>(c) >= 0x20) {
      // Bytes of multi-byte UTF-8 characters pass unchanged; without the unsigned cast they would
      // be negative where char is signed, and be dropped.
      out += c;
    }
  }
  return out;
}

size_t characterCount(const std::string& utf8) {
  size_t n = 0;
  for (char c : utf8) {
    // Continuation bytes have the form 10xxxxxx and are skipped: "é" (C3 A9) counts as one.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

std::string maskedText(const std::string& utf8) {
  return std::string(characterCount(utf8), '*');
}

}  // namespace psfinisher
