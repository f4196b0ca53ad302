// The diagnostics switch. The log file carries descriptor 2 itself, so
// every writer of standard error (stdio, iostreams, plain write(2)) lands
// in it; the original standard error is kept on a descriptor of its own and
// put back when the last share is given back.
#include "LogSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "TraceLine.h"
#include "system/SystemPaths.h"
#include "system/UserAccount.h"

namespace panesuite {
namespace {

struct Shared {
  std::unique_ptr<LogSettings> instance;
  long refCount = 0;
  // fp: the original standard error while the log file carries descriptor
  // 2; -1 while logging is off.
  int fp = -1;
};

Shared& shared() {
  static Shared s;
  return s;
}

// Anyone can create a file in /tmp: only a regular file of the dialog's
// own user or of root switches the log on, never a link to one.
bool markerCounts(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return st.st_uid == ::geteuid() || st.st_uid == 0;
}

// The log file as descriptor 2, the original standard error kept in
// *original; false (and descriptor 2 as it was) when the file cannot be had.
bool redirectStandardError(const std::string& path, int* original) {
  if (path.empty()) return false;
  int saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  if (saved < 0) return false;
  // Not through a planted link, created for the user alone; O_NONBLOCK so a
  // FIFO at the path cannot hold the dialog up (it is no regular file and
  // is refused below).
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK,
                  0600);
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    if (fd >= 0) ::close(fd);
    ::close(saved);
    return false;
  }
  std::fflush(stderr);
  if (::dup2(fd, STDERR_FILENO) < 0) {
    ::close(fd);
    ::close(saved);
    return false;
  }
  ::close(fd);
  *original = saved;
  return true;
}

}  // namespace

std::string startLogMarkerPath() {
  return platform::system::systemPath("startlog", "/tmp/startlog");
}

void LogSettings::initializeLogger() {
  traceLine("+LogSettings:initializeLogger");
  Shared& s = shared();
  if (!s.instance) {
    s.instance.reset(new LogSettings());
    s.instance->startLogging();
  }
  ++s.refCount;
  traceLine("-LogSettings:initializeLogger");
}

LogSettings* LogSettings::getInstance() {
  return shared().instance.get();
}

void LogSettings::deleteInstatnce() {
  Shared& s = shared();
  --s.refCount;
  traceLine("deleteInstatnce: _refCount [%ld]", s.refCount);
  if (s.instance && s.refCount <= 0) {
    s.instance->stopLogging();
    s.instance.reset();
    s.refCount = 0;
    traceLine("deleted LogSettingsInstance");
  }
}

long LogSettings::refCount() {
  return shared().refCount;
}

void LogSettings::startLogging() {
  traceLine("+LogSettings:startLogging");
  _bStartLog = false;
  _documentsDirectory = platform::system::currentUserAccount().documentsFolder;
  _logPath = _documentsDirectory.empty() ? std::string() : _documentsDirectory + "/PDEconsole.log";
  if (markerCounts(startLogMarkerPath())) {
    traceLine("++++The UI Menu log path = [%@]++++", _logPath);
    Shared& s = shared();
    if (s.fp >= 0) {
      traceLine("_fp is not nil");
    } else {
      // A log that cannot be opened leaves standard error where it was;
      // the scoped trace lines still go there.
      redirectStandardError(_logPath, &s.fp);
      _bStartLog = true;
    }
  } else {
    traceLine("Logging not started");
  }
  traceLine("-LogSettings:startLogging");
}

void LogSettings::stopLogging() {
  Shared& s = shared();
  if (s.fp < 0) return;
  std::fflush(stderr);
  int ret = ::dup2(s.fp, STDERR_FILENO) < 0 ? -1 : 0;
  ::close(s.fp);
  s.fp = -1;
  traceLine("LogSettings: Closing the logging file ret = %d", ret);
}

}  // namespace panesuite
