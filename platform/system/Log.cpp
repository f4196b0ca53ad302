// Diagnostic lines to standard error, system-log lines to syslog(3).
#include "system/Log.h"

#include <syslog.h>

#include <cstdio>
#include <mutex>

namespace platform {
namespace system {
namespace {

// Sends each line to an installed sink or else to the real log. One mutex covers both sinks and is
// held while a line is written, so a sink is not replaced during its own call. A sink must not
// call these functions itself, because std::mutex cannot be locked twice by one thread.
struct Sinks {
  std::mutex lock;
  std::function<void(const std::string&)> log;
  std::function<void(int, const std::string&)> syslog;
};

Sinks& sinks() {
  static Sinks s;
  return s;
}

}  // namespace

void logMessage(const std::string& text) {
  Sinks& s = sinks();
  std::lock_guard<std::mutex> lock(s.lock);
  // An empty std::function tests false, so setting one brings the real log back.
  if (s.log) {
    s.log(text);
    return;
  }
  std::fprintf(stderr, "%s\n", text.c_str());
}

void systemLog(int priority, const std::string& text) {
  Sinks& s = sinks();
  std::lock_guard<std::mutex> lock(s.lock);
  if (s.syslog) {
    s.syslog(priority, text);
    return;
  }
  // The text is the argument, never the format.
  ::syslog(priority, "%s", text.c_str());
}

void setLogSinkForTesting(std::function<void(const std::string&)> sink) {
  Sinks& s = sinks();
  std::lock_guard<std::mutex> lock(s.lock);
  s.log = std::move(sink);
}

void setSystemLogSinkForTesting(std::function<void(int, const std::string&)> sink) {
  Sinks& s = sinks();
  std::lock_guard<std::mutex> lock(s.lock);
  s.syslog = std::move(sink);
}

}  // namespace system
}  // namespace platform
