// The process-wide trace settings: whether tracing is on (the "/tmp/startlog"
// switch, decided once at start) and which file the trace goes to. The same
// marker file is a registry of the log files of every traced program.
#pragma once
#include <istream>
#include <map>
#include <ostream>
#include <string>

class LogSettings {
 public:
  // Creates the singleton once; later calls do nothing. An empty logDir
  // means the CUPS temporary folder. logDir must end with "/".
  static void initialize(bool enable, std::string logName, std::string logDir);
  static LogSettings* instance();
  static void deleteInstatnce();
  // TMPDIR with a trailing "/", "/tmp/" when unset, empty when empty.
  static std::string getCUPSTmpDirPath();
  // Points the marker and registry file elsewhere (tests); an empty path
  // restores the installed one.
  static void setStartLogPathForTesting(const std::string& path);
  static std::string getStartLogPath();

  // The log file opened for appending: the file at the log file path when
  // it is the running user's own and nobody else may write to it, else a
  // new file beside it that becomes the log file (a file someone prepared
  // at a fixed name in a shared folder is never written into). -1 when
  // neither can be opened.
  int openLogFile();

  bool isLogEnabled() const { return logEnabled; }
  std::string getLogFilePath() const { return logFilePath; }
  int getMaxIndentation() const { return maxIndentation; }
  bool logTime() const { return logTime_; }
  bool logTidPid() const { return logTidPid_; }

  // Registry: log name -> log file path.
  void initStartLog(std::istream& in);
  std::string getLogFilePath(std::string name);
  bool putLogFilePath(std::string name, std::string path);
  std::string getOutputBuffer();
  // Writes the registry text (entries joined by CR LF) and empties the
  // in-memory registry; false when nothing could be written.
  bool updateStartLogFile(std::ostream& out);

  LogSettings(const LogSettings&) = delete;
  LogSettings& operator=(const LogSettings&) = delete;

 private:
  LogSettings(bool enable, const std::string& logName, const std::string& logDir);
  void registerLogFile(const std::string& logName, int markerFd);

  static LogSettings* pInstance_;

  std::string logFilePath;
  bool logEnabled = false;
  int maxIndentation = 100;
  bool logTime_ = true;
  bool logTidPid_ = false;
  std::map<std::string, std::string> startLogEntries;
};
