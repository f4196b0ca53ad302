// The intermediate PDF of a two-pass run.
#include "IntermediateFile.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The paths for the signal handler, in fixed buffers, since the handler
// may only call async-signal-safe functions. Several files can be alive at
// once; the handler is installed while any is, and the disposition it
// replaced is kept from the first one, so a cancelled job removes every
// file and then ends as it would have without them.
constexpr int kSlots = 4;
char gPaths[kSlots][4096];
volatile sig_atomic_t gUsed[kSlots];
int gWatched = 0;
struct sigaction gPreviousTerm;

void removeOnTerm(int signal) {
  for (int i = 0; i < kSlots; ++i) {
    if (gUsed[i]) unlink(gPaths[i]);
  }
  sigaction(SIGTERM, &gPreviousTerm, nullptr);
  raise(signal);
}

// SIGTERM stays blocked while the table changes, so the handler never sees
// it half written.
class TermBlocked {
 public:
  TermBlocked() {
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    sigprocmask(SIG_BLOCK, &term, &saved_);
  }
  ~TermBlocked() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  TermBlocked(const TermBlocked&) = delete;
  TermBlocked& operator=(const TermBlocked&) = delete;

 private:
  sigset_t saved_;
};

bool installHandler() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = removeOnTerm;
  sigemptyset(&action.sa_mask);
  struct sigaction previous;
  if (sigaction(SIGTERM, &action, &previous) != 0) return false;
  // A process that ignores SIGTERM is not cancelled by it.
  if (previous.sa_handler == SIG_IGN) {
    sigaction(SIGTERM, &previous, nullptr);
    return false;
  }
  gPreviousTerm = previous;
  return true;
}

// The slot that holds the path, -1 when it is not watched.
int watch(const std::string& path) {
  if (path.size() >= sizeof gPaths[0]) return -1;
  TermBlocked blocked;
  int slot = 0;
  while (slot < kSlots && gUsed[slot]) ++slot;
  if (slot == kSlots) return -1;
  if (gWatched == 0 && !installHandler()) return -1;
  std::memcpy(gPaths[slot], path.c_str(), path.size() + 1);
  gUsed[slot] = 1;
  ++gWatched;
  return slot;
}

void unwatch(int slot) {
  if (slot < 0 || slot >= kSlots || !gUsed[slot]) return;
  TermBlocked blocked;
  gUsed[slot] = 0;
  if (--gWatched == 0) sigaction(SIGTERM, &gPreviousTerm, nullptr);
}

}  // namespace

IntermediateFile::~IntermediateFile() {
  remove();
}

bool IntermediateFile::create(const std::string& outputPath) {
  remove();
  std::string pattern = outputPath + ".tmp.XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) return false;
  close(fd);
  path_ = name.data();
  slot_ = watch(path_);
  return true;
}

bool IntermediateFile::remove() {
  if (path_.empty()) return true;
  bool removed = unlink(path_.c_str()) == 0 || errno == ENOENT;
  unwatch(slot_);
  slot_ = -1;
  path_.clear();
  return removed;
}
