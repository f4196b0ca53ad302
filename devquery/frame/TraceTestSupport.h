// Test helpers for code that traces: a private marker file and log folder,
// a clean logger state per test, and a capture of standard error.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "LogSettings.h"
#include "Logger.h"
#include "OSDetails.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace tracetest {

// Redirects fd 2 (or another fd) into a file until stop() or destruction.
class FdCapture {
 public:
  explicit FdCapture(const testsupport::TempDir& dir, int fd = 2, const char* name = "captured")
      : fd_(fd), path_(dir.file(name)) {
    std::fflush(nullptr);
    saved_ = dup(fd_);
    FILE* f = std::fopen(path_.c_str(), "w");
    dup2(fileno(f), fd_);
    std::fclose(f);
  }
  ~FdCapture() { stop(); }
  std::string stop() {
    if (saved_ >= 0) {
      std::fflush(nullptr);
      dup2(saved_, fd_);
      close(saved_);
      saved_ = -1;
    }
    return testsupport::readFile(path_);
  }

 private:
  int fd_;
  std::string path_;
  int saved_ = -1;
};

// The system name and release that the OS details read until the test
// ends.
inline void fakeSystem(const std::string& sysname, const std::string& release) {
  setOSDetailsSourceForTesting([=](std::string& s, std::string& r) {
    s = sysname;
    r = release;
    return true;
  });
}

// Each test gets its own marker path and log folder; the real marker and
// the real TMPDIR are never used.
class TraceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LogSettings::deleteInstatnce();
    Logger::iIndentation_ = 0;
    startLog_ = dir_.file("startlog");
    logDir_ = dir_.path() + "/";
    LogSettings::setStartLogPathForTesting(startLog_);
    const char* tmp = std::getenv("TMPDIR");
    hadTmp_ = tmp != nullptr;
    if (tmp) oldTmp_ = tmp;
    setenv("TMPDIR", dir_.path().c_str(), 1);
  }
  void TearDown() override {
    setOSDetailsSourceForTesting(nullptr);
    LogSettings::deleteInstatnce();
    LogSettings::setStartLogPathForTesting("");
    Logger::iIndentation_ = 0;
    if (hadTmp_)
      setenv("TMPDIR", oldTmp_.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  // Turns tracing on with log file logDir_ + name; the start line is kept
  // out of the test's standard error.
  void startTracing(const std::string& name = "devcmdfilter") {
    testsupport::writeFile(startLog_, "");
    FdCapture quiet(dir_, 2, "startline");
    LogSettings::initialize(true, name, logDir_);
  }
  std::string logText(const std::string& name = "devcmdfilter") {
    std::string path = logDir_ + name;
    return testsupport::fileExists(path) ? testsupport::readFile(path) : std::string();
  }

  testsupport::TempDir dir_;
  std::string startLog_;
  std::string logDir_;

 private:
  bool hadTmp_ = false;
  std::string oldTmp_;
};

}  // namespace tracetest
