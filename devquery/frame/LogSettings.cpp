// Trace settings and the "/tmp/startlog" switch and registry.
#include "LogSettings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "Logger.h"
#include "SharedFile.h"
#include "veldora/InstallPaths.h"

// Decides at start whether tracing is on and where it goes. The constructor opens the marker file
// and leaves tracing off without it; otherwise it settles the log file, announces it on standard
// error and enters it in the registry kept in the marker itself, in that order. The entry map is a
// working copy that registration loads, extends, writes back and clears.
LogSettings* LogSettings::pInstance_ = nullptr;

namespace {

std::string& startLogPathOverride() {
  static std::string path;
  return path;
}

// The rewritten registry keeps the read bits the marker had, so programs
// that run under another user still see the switch, but is never writable
// by anyone but its owner.
mode_t registryMode(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) return 0600;
  // A marker of 0666 gives 0644, and one of 0440 gives 0640.
  return (st.st_mode & 0644) | 0600;
}

}  // namespace

void LogSettings::initialize(bool enable, std::string logName, std::string logDir) {
  if (pInstance_) return;
  if (logDir.empty()) logDir = getCUPSTmpDirPath();
  try {
    pInstance_ = new LogSettings(enable, logName, logDir);
  } catch (...) {
    // With no instance, Logger treats tracing as off, so a failed start does not stop the program.
    pInstance_ = nullptr;
  }
}

LogSettings* LogSettings::instance() {
  return pInstance_;
}

void LogSettings::deleteInstatnce() {
  delete pInstance_;
  pInstance_ = nullptr;
}

std::string LogSettings::getCUPSTmpDirPath() {
  const char* tmp = std::getenv("TMPDIR");
  if (!tmp) return "/tmp/";
  std::string dir = tmp;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

void LogSettings::setStartLogPathForTesting(const std::string& path) {
  startLogPathOverride() = path;
}

std::string LogSettings::getStartLogPath() {
  const std::string& path = startLogPathOverride();
  return path.empty() ? std::string(veldora::paths::kStartLog) : path;
}

LogSettings::LogSettings(bool enable, const std::string& logName, const std::string& logDir)
    : logFilePath(logDir + logName) {
  // Only a regular file counts as the switch; a planted link does not.
  int fd = sharedfile::openRegularForReading(getStartLogPath());
  if (fd < 0) return;
  logEnabled = enable;
  if (logEnabled) {
    // Settled now, so the start line and the registry name the file the
    // trace really goes to.
    int log = openLogFile();
    if (log >= 0) close(log);
  }
  std::fprintf(stderr, "%s Logfile Path : %s\n", Logger::escapeControls(logName).c_str(),
               Logger::escapeControls(logFilePath).c_str());
  std::fflush(stderr);
  // The registry is read through the descriptor that passed the regular-file check, not by opening
  // the path again.
  registerLogFile(logName, fd);
  close(fd);
}

int LogSettings::openLogFile() {
  int fd = sharedfile::openForAppend(logFilePath);
  if (fd >= 0 || logFilePath.empty()) return fd;
  std::string fresh;
  fd = sharedfile::createUniqueForAppend(logFilePath, fresh);
  // Later calls open this same file, so the trace does not scatter over one new file per line.
  if (fd >= 0) logFilePath = fresh;
  return fd;
}

void LogSettings::registerLogFile(const std::string& logName, int markerFd) {
  std::string text;
  if (!sharedfile::readAll(markerFd, text)) return;
  std::istringstream in(text);
  initStartLog(in);
  std::string known = getLogFilePath(logName);
  // A missing entry and one with an empty path both come back empty, so "name=" is filled in like
  // a new name.
  if (!known.empty()) {
    startLogEntries.clear();
    return;
  }
  if (!putLogFilePath(logName, logFilePath)) return;
  std::ostringstream out;
  if (updateStartLogFile(out)) {
    // An unwritable registry is skipped silently; tracing stays on.
    sharedfile::replaceAtomically(getStartLogPath(), out.str(), registryMode(markerFd));
  }
}

void LogSettings::initStartLog(std::istream& in) {
  in.clear();
  in.seekg(0);
  std::string line;
  while (std::getline(in, line)) {
    // getline splits at the line feed, which leaves the carriage return of a CR LF pair on the
    // line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t eq = line.find('=');
    if (line.empty() || eq == std::string::npos) continue;
    // The path ends at a second equals sign: "a=/x=junk" is stored as a with path /x.
    size_t end = line.find('=', eq + 1);
    std::string path =
        line.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
    startLogEntries[line.substr(0, eq)] = path;
  }
  // The loop ends with failbit set, and seekg does nothing until it is cleared.
  in.clear();
  in.seekg(0);
}

std::string LogSettings::getLogFilePath(std::string name) {
  auto it = startLogEntries.find(name);
  return it == startLogEntries.end() ? std::string() : it->second;
}

bool LogSettings::putLogFilePath(std::string name, std::string path) {
  try {
    startLogEntries[name] = path;
    return true;
  } catch (...) {
    return false;
  }
}

std::string LogSettings::getOutputBuffer() {
  std::string text;
  for (const auto& entry : startLogEntries) {
    // The separator goes before every entry but the first, so the text has no line end after the
    // last.
    if (!text.empty()) text += "\r\n";
    text += entry.first + "=" + entry.second;
  }
  return text;
}

bool LogSettings::updateStartLogFile(std::ostream& out) {
  bool written = false;
  if (!startLogEntries.empty() && out) {
    out << getOutputBuffer();
    out.flush();
    written = static_cast<bool>(out);
  }
  startLogEntries.clear();
  return written;
}
