// Starting the program under test with chosen descriptors.
#pragma once
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace npasim {

struct ChildSpec {
  std::vector<std::string> argv;
  std::string program;  // what to run; empty: argv[0] (searched in PATH without "/")
  std::map<std::string, std::string> env;
  bool inheritEnv = false;
  std::string workDir;
  // Child descriptor -> descriptor of this process that it becomes. The
  // child's 0, 1 and 2 stay this process's own unless given here.
  std::map<int, int> fds;
};

// Starts the child; -1 with error when fork or exec failed.
pid_t startChild(const ChildSpec& spec, std::string& error);

// Waits at most timeoutMs (-1: for ever) for the child; kills it after that.
// exitCode -1 unless it exited; signal the signal that ended it.
void reapChild(pid_t pid, int timeoutMs, int& exitCode, int& signal, bool& timedOut);

}  // namespace npasim
