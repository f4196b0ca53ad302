// Small text helpers for tests.
#include "support/Text.h"

#include <sstream>

namespace testsupport {

// Splits text at line feeds, a final one adding no empty line, and spells bytes as hex digits.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

std::string hexText(const std::string& text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so bytes from 0x80 up cannot give a negative index; 0x4A splits into 4 and 10,
  // giving "4A".
  for (unsigned char c : text) {
    out += digits[c >> 4];
    out += digits[c & 0x0F];
  }
  return out;
}

}  // namespace testsupport
