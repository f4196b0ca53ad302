// Temporary stand-in for the trace logger until devquery_trace lands.
#pragma once
#include <string>

class LogSettings {
 public:
  static void initialize(bool, std::string, std::string) {}
  static LogSettings* instance() { return nullptr; }
  static void deleteInstatnce() {}
  static std::string getCUPSTmpDirPath() { return "/tmp/"; }
  static void setStartLogPathForTesting(const std::string&) {}
};
