// The scoped trace lines.
#include "Logger.h"

#include "LogSettings.h"
#include "TraceLine.h"

namespace panesuite {
namespace {

// Writes one line when a scope object is made and one when it goes, both through writeLog, which
// looks up the settings afresh each time. The two names live in function-local statics shared by
// every Logger, so the object holds no state.
std::string& fileName() {
  static std::string name;
  return name;
}

std::string& apiName() {
  static std::string name;
  return name;
}

}  // namespace

Logger::Logger(const std::string& className, const std::string& methodName) {
  fileName() = className;
  apiName() = methodName;
  writeLog("", 1);
}

Logger::~Logger() {
  writeLog("", 2);
}

void Logger::writeLog(const std::string&, int kind) const {
  LogSettings* settings = LogSettings::getInstance();
  // No settings instance counts as switched off.
  if (!settings || !settings->isLogEnabled()) return;
  if (kind == 1) traceLine("+ %@::%@", fileName(), apiName());
  if (kind == 2) traceLine("- %@::%@", fileName(), apiName());
}

const std::string& Logger::file() {
  return fileName();
}

const std::string& Logger::api() {
  return apiName();
}

}  // namespace panesuite
