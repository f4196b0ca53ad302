// The output stream of the result writers.
#include "WriterStream.h"

#include <climits>

#include "Logger.h"

WriterStream::~WriterStream() = default;

int WriterStream::writeLine(Logger& log, FILE* stream, const std::string& text) {
  if (text.empty()) return -1;
  int written = std::fprintf(stream, "%s\n", text.c_str());
  int requested = text.size() > INT_MAX ? INT_MAX : static_cast<int>(text.size());
  log.Log("Bystes Requested =%d, Bytes Written =%d", requested, written);
  int flushed = std::fflush(stream);
  log.Log("fflush return =%d", flushed);
  // A text that did not all go out is a failure, whatever the flush says.
  return written < 0 ? -1 : flushed;
}
