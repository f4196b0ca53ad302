// The scoped trace entry: a local Logger at the top of a function writes
// "<+class:method+>" on entry and "<-class:method>" on exit, message lines
// and hex dumps in between, one blank deeper per nesting level.
#pragma once
#include <string>

class LogSettings;

class Logger {
 public:
  Logger(std::string className, std::string methodName);
  ~Logger();
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  // Writes the exit line now; the destructor then writes nothing.
  void LogReturn();
  void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void LogData(const unsigned char* bytes, int size);

  // Nesting depth shared by every scope of the process.
  static int iIndentation_;

  enum LineKind { MESSAGE_LINE = 0, ENTRY_LINE = 1, EXIT_LINE = 2 };
  static std::string formatLog(LogSettings* settings, const std::string& text, int kind);
  // The text with every control character written as an escape ("\n",
  // "\r", "\t", "\x1b") and the backslash doubled, so that a traced text
  // stays on its line.
  static std::string escapeControls(const std::string& text);

 private:
  static void writeLog(const std::string& text, int kind);

  std::string className;
  std::string methodName;
  bool returned = false;
};
