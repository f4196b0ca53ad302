// Values from job options on their way into a PJL command.
#include "common/PjlValue.h"

// Cleans option bytes for quoted PJL text and checks text meant to stand as an unquoted number.
// The two functions share no state: one rewrites its input, the other only accepts or rejects it.
std::string sCleanPjlValue(const char* bytes, size_t length) {
  std::string clean;
  if (!bytes) return clean;
  clean.reserve(length);
  for (size_t i = 0; i < length && bytes[i] != '\0'; ++i) {
    // Unsigned, since a signed char would make UTF-8 bytes negative and drop them below.
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '"') {
      clean.push_back('\'');
    } else if (c >= 0x20) {
      clean.push_back(static_cast<char>(c));
    }
  }
  return clean;
}

bool bIsPjlNumber(const char* text, size_t length) {
  if (!text) return false;
  size_t i = (length > 0 && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  // Moves the shared index past a run of digits; an empty run fails, which rejects ".5" and "1.".
  auto digits = [&]() {
    size_t start = i;
    while (i < length && text[i] >= '0' && text[i] <= '9') ++i;
    return i > start;
  };
  if (!digits()) return false;
  if (i < length && text[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  return i == length;
}
