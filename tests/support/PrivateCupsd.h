// A private CUPS scheduler for end-to-end tests: its own folder (made
// reachable by the lp user that runs filters), the system's filters and
// backends with the programs under test added, one queue per PPD, and
// cupsd stopped by its own process id at the end. Call it inside a private
// network namespace (enterPrivateNetNamespace): it listens on a fixed port.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace testsupport {

class PrivateCupsd {
 public:
  explicit PrivateCupsd(int port = 8631);
  ~PrivateCupsd();
  PrivateCupsd(const PrivateCupsd&) = delete;
  PrivateCupsd& operator=(const PrivateCupsd&) = delete;

  // A file for the scheduler's folder (mode 0755, owned by the caller);
  // filters go to "bin/filter/NAME". Call before start().
  void addFile(const std::string& relative, const std::string& bytes, int mode = 0755);
  // Starts cupsd and waits until it answers; false with the reason.
  bool start(std::string* why);
  // A queue printing to the file "out/QUEUE.prn" of the folder.
  bool addQueue(const std::string& queue, const std::string& ppd, std::string* why);
  // Submits a file with "-o" options; the job id, or -1.
  int submit(const std::string& queue, const std::string& file, const std::string& options);
  // Waits until the queue holds no unfinished job; false after the time-out
  // or when a failed job stopped the queue.
  bool waitIdle(const std::string& queue, double seconds);
  // What the queue's device received.
  std::string output(const std::string& queue) const;

  const std::string& dir() const { return dir_.path(); }
  std::string path(const std::string& relative) const { return dir_.file(relative); }
  std::string errorLog() const;

 private:
  std::string run(const std::vector<std::string>& argv, int* status) const;

  TempDir dir_;
  int port_;
  pid_t pid_ = -1;
};

}  // namespace testsupport
