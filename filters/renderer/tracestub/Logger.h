// Temporary stand-in for the trace logger until devquery_trace lands.
#pragma once
#include <string>

class Logger {
 public:
  Logger(std::string, std::string) {}
  void LogReturn() {}
  void Log(const char*, ...) __attribute__((format(printf, 2, 3))) {}
  void LogData(unsigned char*, int) {}
};
