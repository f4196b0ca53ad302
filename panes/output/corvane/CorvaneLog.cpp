// Diagnostic lines of the web-service client, to syslog or a test's sink.
#include "CorvaneLog.h"

#include <stdarg.h>
#include <stdio.h>
#include <syslog.h>

#include <utility>

namespace corvane {

namespace {

std::function<void(const std::string&)>& logSink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

}  // namespace

void crvLog(const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (logSink()) {
    logSink()(line);
  } else {
    syslog(LOG_DEBUG, "%s", line);
  }
}

void setLogSinkForTesting(std::function<void(const std::string&)> sink) {
  logSink() = std::move(sink);
}

}  // namespace corvane
