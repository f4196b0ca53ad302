// What the diagnostics-switch tests share: the user's Documents folder and
// the marker in a folder of the test's own, standard error caught in a file
// (the "original" standard error the switch must give back), and the shares
// given back at the end.
#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "Files.h"
#include "LogSettings.h"
#include "system/SystemPaths.h"
#include "system/UserAccount.h"

namespace panesuite {
namespace testing {

// Descriptor 2 on a file for the object's life; the real one after.
class StderrCatcher {
 public:
  explicit StderrCatcher(std::string path) : path_(std::move(path)) {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
  }
  ~StderrCatcher() {
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  StderrCatcher(const StderrCatcher&) = delete;
  StderrCatcher& operator=(const StderrCatcher&) = delete;

  std::string text() const { return testsupport::readFile(path_); }
  // Whether descriptor 2 is this file now.
  bool holdsStandardError() const {
    struct stat mine, fd2;
    return ::stat(path_.c_str(), &mine) == 0 && ::fstat(STDERR_FILENO, &fd2) == 0 &&
           mine.st_dev == fd2.st_dev && mine.st_ino == fd2.st_ino;
  }

 private:
  std::string path_;
  int saved_ = -1;
};

// The marker and the Documents folder under folder (or the real
// "/tmp/startlog" when marker is empty); every share given back and the
// seams cleared at the end.
class SwitchPlaces {
 public:
  SwitchPlaces(const std::string& folder, const std::string& markerPath)
      : documents(folder + "/Documents"),
        marker(markerPath.empty() ? "/tmp/startlog" : markerPath) {
    ::mkdir(documents.c_str(), 0700);
    platform::system::setUserAccountForTesting(
        platform::system::UserAccount{"alice", "Alice", folder, documents});
    if (!markerPath.empty()) platform::system::setSystemPath("startlog", markerPath);
  }
  ~SwitchPlaces() {
    while (LogSettings::getInstance()) LogSettings::deleteInstatnce();
    platform::system::setSystemPath("startlog", "");
    platform::system::setUserAccountForTesting(std::nullopt);
  }
  SwitchPlaces(const SwitchPlaces&) = delete;
  SwitchPlaces& operator=(const SwitchPlaces&) = delete;

  std::string logPath() const { return documents + "/PDEconsole.log"; }
  void createMarker() const { testsupport::writeFile(marker, "", 0644); }

  const std::string documents;
  const std::string marker;
};

}  // namespace testing
}  // namespace panesuite
