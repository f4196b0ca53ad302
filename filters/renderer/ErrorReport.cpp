// "ERROR: " lines on standard error.
#include "ErrorReport.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "Logger.h"

// Formats the message into a fixed buffer, which cuts it at 1023 bytes, replaces control
// characters, and sends the same cleaned line to the trace and to standard error.
void reportError(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::string line = text;
  for (char& c : line) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as control
    // characters.
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) c = '?';
  }
  Logger log("Renderer", "reportError");
  log.Log("%s", line.c_str());
  std::fprintf(stderr, "ERROR: %s\n", line.c_str());
  std::fflush(stderr);
}
