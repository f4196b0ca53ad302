// Removal of a file when the job is cancelled.
#include "RemoveOnTerminate.h"

#include <limits.h>
#include <unistd.h>

#include <cstring>

namespace psfinisher {
namespace {

// Read by the signal handler, so a fixed buffer filled before it is armed.
char gPath[PATH_MAX];

void removeAndEnd(int sig) {
  unlink(gPath);
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

RemoveOnTerminate::RemoveOnTerminate(const std::string& path) {
  if (path.size() >= sizeof gPath) return;
  if (sigaction(SIGTERM, nullptr, &previous_) != 0 || previous_.sa_handler == SIG_IGN) return;
  memcpy(gPath, path.c_str(), path.size() + 1);
  struct sigaction action = {};
  action.sa_handler = removeAndEnd;
  sigemptyset(&action.sa_mask);
  installed_ = sigaction(SIGTERM, &action, nullptr) == 0;
}

RemoveOnTerminate::~RemoveOnTerminate() {
  if (installed_) sigaction(SIGTERM, &previous_, nullptr);
}

}  // namespace psfinisher
