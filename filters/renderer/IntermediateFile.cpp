// The intermediate PDF of a two-pass run.
#include "IntermediateFile.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The path for the signal handler: a fixed buffer, since the handler may
// only call async-signal-safe functions.
char gPendingPath[4096];
struct sigaction gPreviousTerm;

void removeOnTerm(int signal) {
  if (gPendingPath[0] != '\0') unlink(gPendingPath);
  sigaction(SIGTERM, &gPreviousTerm, nullptr);
  raise(signal);
}

void watch(const std::string& path) {
  if (path.size() >= sizeof gPendingPath) return;
  std::memcpy(gPendingPath, path.c_str(), path.size() + 1);
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = removeOnTerm;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, &gPreviousTerm);
}

void unwatch() {
  if (gPendingPath[0] == '\0') return;
  sigaction(SIGTERM, &gPreviousTerm, nullptr);
  gPendingPath[0] = '\0';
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
  watch(path_);
  return true;
}

bool IntermediateFile::remove() {
  if (path_.empty()) return true;
  bool removed = unlink(path_.c_str()) == 0 || errno == ENOENT;
  unwatch();
  path_.clear();
  return removed;
}
