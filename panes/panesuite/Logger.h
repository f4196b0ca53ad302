// Scoped entry and exit trace lines ("+ Class::method", "- Class::method"),
// written only while the diagnostics switch is on. The names are
// process-wide: each new Logger overwrites them, and a Logger's exit line
// names the most recently made one.
#pragma once
#include <string>

namespace panesuite {

class Logger {
 public:
  // initLogger:secondparam: keeps the names and writes the entry line.
  Logger(const std::string& className, const std::string& methodName);
  // Writes the exit line with the names in force.
  ~Logger();
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  // Kind 1 writes the entry line, kind 2 the exit line, with the names in
  // force; other kinds nothing. The first argument is not used.
  void writeLog(const std::string& unused, int kind) const;

  static const std::string& file();
  static const std::string& api();
};

}  // namespace panesuite
