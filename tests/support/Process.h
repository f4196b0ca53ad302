// Runs a program as the print system would: arguments, environment,
// standard input, and optional extra descriptors (fd 3 back channel).
#pragma once
#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct ProcessResult {
  int exitCode = -1;  // exit status, or -1 when killed by a signal
  int signal = 0;     // the signal that ended it, 0 when it exited
  std::string out;    // everything written to standard output
  std::string err;    // everything written to standard error
  bool timedOut = false;
};

struct ProcessSpec {
  std::vector<std::string> argv;           // argv[0] is the program path
  std::map<std::string, std::string> env;  // the whole environment
  bool inheritEnv = false;                 // start from this process's environment
  std::string stdinData;                   // written to standard input, then closed
  // Child descriptor number -> bytes the child can read from it (a pipe
  // that is closed after the bytes).
  std::map<int, std::string> extraInputs;
  double timeoutSeconds = 60.0;
  std::string workDir;  // empty: the current folder
};

ProcessResult runProcess(const ProcessSpec& spec);

// Starts a daemon for the length of a test: standard input empty, standard
// output and error appended to logPath; stdinData, extraInputs and the
// time-out are not used. The process id, or -1 when it did not start.
int startBackground(const ProcessSpec& spec, const std::string& logPath);
// Ends it by its process id: SIGTERM, then SIGKILL after timeoutSeconds.
// Its exit status, or -1 when it had to be killed or was not ours.
int stopBackground(int pid, double timeoutSeconds = 10.0);

// A simple environment for filters: PATH, TMPDIR and the given entries.
std::map<std::string, std::string> filterEnv(const std::string& tmpDir,
                                             std::map<std::string, std::string> more = {});

}  // namespace testsupport
