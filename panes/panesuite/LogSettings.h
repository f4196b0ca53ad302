// The diagnostics switch of the print dialog's process: while a marker file
// "/tmp/startlog" exists when the first share is taken, the process's
// standard error (every trace line, PaneSuite's and the printing
// application's) is appended to "PDEconsole.log" in the user's Documents
// folder, until the last share is given back. The plug-in object, every
// panel model and every panel controller hold a share while they live.
#pragma once
#include <string>

namespace panesuite {

class LogSettings {
 public:
  // Takes one share; the first one (after none was held) makes the shared
  // instance, which decides by the marker.
  static void initializeLogger();
  // The shared instance, or nothing.
  static LogSettings* getInstance();
  // Gives back one share; the last one stops the log and drops the
  // instance.
  static void deleteInstatnce();
  // The count of shares held (signed, as given back shares can outnumber
  // the taken ones).
  static long refCount();

  // Redirects standard error into the log file when the marker counts: a
  // regular file (not a link) owned by the user running the dialog or by
  // root. The file is opened without following a link, created 0600, and
  // only a regular file is taken; the original standard error is kept.
  void startLogging();
  // Puts the original standard error back on descriptor 2.
  void stopLogging();
  bool isLogEnabled() const { return _bStartLog; }

  const std::string& logPath() const { return _logPath; }

  ~LogSettings() = default;
  LogSettings(const LogSettings&) = delete;
  LogSettings& operator=(const LogSettings&) = delete;

 private:
  LogSettings() = default;

  std::string _documentsDirectory;
  std::string _logPath;
  bool _bStartLog = false;
};

// The marker's path: "/tmp/startlog", or where a test pointed the system
// path "startlog".
std::string startLogMarkerPath();

}  // namespace panesuite
