// Values from job options on their way into a PJL command: a job must never
// be able to add a PJL command, break out of a quoted value or end the PJL
// job early (UEL), whatever bytes its options hold.
#pragma once
#include <cstddef>
#include <string>

// The bytes up to the first NUL, '"' turned into '\'', and every other byte
// below 0x20 (CR, LF, ESC, ...) dropped.
std::string sCleanPjlValue(const char* bytes, size_t length);

// A PJL number as the printer reads it outside quotes: an optional sign,
// digits, and optionally a point and more digits ("3", "-2", "1.5"). Any
// other text in a numeric setting would end the value or add words.
bool bIsPjlNumber(const char* text, size_t length);
inline bool bIsPjlNumber(const std::string& text) {
  return bIsPjlNumber(text.data(), text.size());
}
