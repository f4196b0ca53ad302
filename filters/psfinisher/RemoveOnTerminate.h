// A file that must not outlive a cancelled job: the print system cancels a
// filter with SIGTERM, and the file is removed before the process ends.
#pragma once
#include <signal.h>

#include <string>

namespace psfinisher {

class RemoveOnTerminate {
 public:
  explicit RemoveOnTerminate(const std::string& path);
  // Puts the earlier SIGTERM handling back; the file itself stays.
  ~RemoveOnTerminate();
  RemoveOnTerminate(const RemoveOnTerminate&) = delete;
  RemoveOnTerminate& operator=(const RemoveOnTerminate&) = delete;

 private:
  struct sigaction previous_ = {};
  bool installed_ = false;
};

}  // namespace psfinisher
