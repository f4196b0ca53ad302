// npa-sim: a simulated mono-series printer that speaks NPA. As "npa-sim" it
// runs a program against the printer (run), listens on UDP (udp) or shows a
// description's packets (show); under any other name it is a CUPS backend.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "sim/Backend.h"
#include "sim/Bytes.h"
#include "sim/DescriptionParser.h"
#include "sim/Harness.h"
#include "sim/UdpPeer.h"

namespace {

using namespace npasim;

// Each mode parses argv by hand, loads a description and passes it on: run to the harness, udp to
// a UdpPeer, show to a plain listing. main chooses between them by the program's own name first
// and the mode word second. The modes return 2 for bad usage or a failed setup, and run and udp
// return 1 when the printer's traffic did not match the description. The udp mode also shares
// stopPipe with its signal handler, so the pipe has to exist before the handler is installed.
int usage() {
  std::fputs(
      "usage: npa-sim run [--stderr FILE] [--timeout SECONDS] [--blocking] DESCRIPTION -- PROGRAM "
      "[ARGS...]\n"
      "       npa-sim udp [--port N] [--log FILE] [--duration SECONDS] ADDRESS DESCRIPTION\n"
      "       npa-sim show DESCRIPTION\n"
      "installed as a CUPS backend (any other name) it plays the USB printer of a job\n",
      stderr);
  return 2;
}

bool load(const std::string& path, Description& d) {
  std::string error;
  if (loadDescription(path, d, error)) return true;
  std::fprintf(stderr, "npa-sim: %s\n", error.c_str());
  return false;
}

// Seconds and ports: non-negative and at most a day.
bool numberArg(const char* text, double& out) {
  char* end = nullptr;
  double v = std::strtod(text, &end);
  // The end pointer rejects an empty text and trailing characters, so "12x" fails. The range is
  // tested in negated form because a NaN makes both comparisons false and is turned away too. out
  // keeps its earlier value on failure, which is what preserves the callers' defaults.
  if (end == text || *end != '\0' || !(v >= 0 && v <= 86400)) return false;
  out = v;
  return true;
}

// A mismatch outranks the other results: 1 is returned even if the program also timed out or died
// by a signal, and 3 only when the exchange matched.
int runMode(int argc, char** argv) {
  HarnessOptions o;
  o.inheritEnv = true;
  o.inheritStdin = true;
  o.captureStderr = false;
  o.timeoutSeconds = 60;
  std::string stderrFile;
  int i = 2;
  // A bare "--" ends the options too, since it separates the description from the program.
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0 && std::strcmp(argv[i], "--") != 0; ++i) {
    std::string opt = argv[i];
    if (opt == "--blocking")
      o.blockingBackChannel = true;
    else if (opt == "--stderr" && i + 1 < argc)
      stderrFile = argv[++i];
    else if (opt == "--timeout" && i + 1 < argc && numberArg(argv[i + 1], o.timeoutSeconds))
      ++i;
    else
      return usage();
  }
  // i is now at the description. For "npa-sim run d -- prog" argc is 5 and i is 2, so "--" is at 3
  // and the program at 4, the least that passes.
  if (i + 2 >= argc || std::strcmp(argv[i + 1], "--") != 0) return usage();
  Description d;
  if (!load(argv[i], d)) return 2;
  o.argv.assign(argv + i + 2, argv + argc);
  o.captureStderr = !stderrFile.empty();
  HarnessResult r = runHarness(d, o);
  if (!stderrFile.empty()) std::ofstream(stderrFile, std::ios::binary) << r.err;
  std::fputs(harnessReport(d, r).c_str(), stdout);
  if (!r.matched()) return 1;
  return r.timedOut || r.signal ? 3 : 0;
}

// Global because a signal handler takes no context. The handler writes to the second end and serve
// is given the first.
int stopPipe[2] = {-1, -1};
// write is async-signal-safe, unlike stdio, so the handler does no more than this.
extern "C" void onStopSignal(int) {
  (void)!write(stopPipe[1], "x", 1);
}

int udpMode(int argc, char** argv) {
  int port = kNpaUdpPort;
  // numberArg refuses negative numbers, so -1 can only mean that no duration was given.
  double duration = -1;
  std::string logPath;
  int i = 2;
  // Each option here has a value, hence the steps of two; the continue below still runs the step.
  for (; i + 1 < argc && std::strncmp(argv[i], "--", 2) == 0; i += 2) {
    std::string opt = argv[i];
    double v = 0;
    if (opt == "--port" && numberArg(argv[i + 1], v) && v <= 65535)
      port = static_cast<int>(v);
    else if (opt == "--duration" && numberArg(argv[i + 1], duration))
      continue;
    else if (opt == "--log")
      logPath = argv[i + 1];
    else
      return usage();
  }
  if (i + 2 != argc) return usage();
  Description d;
  if (!load(argv[i + 1], d)) return 2;
  UdpPeer peer(d);
  std::string error;
  if (!peer.listen(argv[i], port, error)) {
    std::fprintf(stderr, "npa-sim: %s\n", error.c_str());
    return 2;
  }
  std::FILE* log = logPath.empty() ? nullptr : std::fopen(logPath.c_str(), "w");
  if (pipe(stopPipe) == 0) {
    signal(SIGINT, onStopSignal);
    signal(SIGTERM, onStopSignal);
  }
  std::printf("npa-sim: listening on %s:%d\n", argv[i], port);
  // stdout is fully buffered when it is a pipe, so without the flush a waiting parent would not
  // see this line before serve blocks.
  std::fflush(stdout);
  UdpResult r = peer.serve(stopPipe[0], duration, [log](const UdpEvent& e) {
    std::string line = std::to_string(e.ms) + " ms " + eventName(e.kind) + " " + e.peer + ": " +
                       toHex(e.bytes) + "\n";
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
    if (log) {
      std::fputs(line.c_str(), log);
      std::fflush(log);
    }
  });
  if (log) std::fclose(log);
  for (const std::string& m : r.mismatches) std::printf("npa-sim: mismatch: %s\n", m.c_str());
  for (const std::string& m : r.notes) std::printf("npa-sim: note: %s\n", m.c_str());
  return r.mismatches.empty() ? 0 : 1;
}

int showMode(int argc, char** argv) {
  if (argc != 3) return usage();
  Description d;
  if (!load(argv[2], d)) return 2;
  for (const Answer& a : d.answers) {
    std::printf("answer %s\n", describeAnswer(a).c_str());
    for (const std::string& c : a.chunks) std::printf("  %s\n", toHex(c).c_str());
  }
  return 0;
}

}  // namespace

// The name is what follows the last slash: "./npa-sim" gives "npa-sim" and goes on to the modes,
// while ".../backend/usb" gives "usb" and runs the backend. This comes before the argument count
// is checked because CUPS calls a backend without arguments to list devices.
int main(int argc, char** argv) {
  std::string self = argv[0];
  size_t slash = self.rfind('/');
  if ((slash == std::string::npos ? self : self.substr(slash + 1)) != "npa-sim")
    return runBackend(argc, argv);
  if (argc < 2) return usage();
  std::string mode = argv[1];
  if (mode == "run") return runMode(argc, argv);
  if (mode == "udp") return udpMode(argc, argv);
  if (mode == "show") return showMode(argc, argv);
  return usage();
}
