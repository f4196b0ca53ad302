// The simulated USB printer as the parent of the program under test: the
// program's standard output is the link to the printer, fd 3 the back
// channel the printer answers on, as a CUPS backend would give them.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "sim/Description.h"
#include "sim/Session.h"

namespace npasim {

struct HarnessOptions {
  std::vector<std::string> argv;  // the program (searched in PATH without "/") and its arguments
  std::map<std::string, std::string> env;  // the child's environment
  bool inheritEnv = false;                 // start from this process's environment
  std::string stdinData;                   // written to the child's standard input
  std::string stdinPath;                   // or this file as its standard input
  bool inheritStdin = false;               // or this process's standard input
  bool captureStderr = true;               // false: the child writes to this process's stderr
  bool blockingBackChannel = false;        // cupsd gives a non-blocking fd 3
  double timeoutSeconds = 30.0;            // then the child is killed
  std::string workDir;
};

// What the printer saw (requests, trailer, mismatches: see SessionLog) and
// how the child ended.
struct HarnessResult : SessionLog {
  std::string out;    // everything the child wrote on standard output
  std::string err;    // its standard error, when captured
  int exitCode = -1;  // -1 when it did not exit normally
  int signal = 0;
  bool timedOut = false;
  std::string startError;  // the child could not be started
  // The run had no mismatch and the child could be started.
  bool matched() const { return startError.empty() && mismatches.empty(); }
};

HarnessResult runHarness(const Description& description, const HarnessOptions& options);

// The run's report: requests, trailer, mismatches, and how the child ended.
std::string harnessReport(const Description& description, const HarnessResult& result);

}  // namespace npasim
