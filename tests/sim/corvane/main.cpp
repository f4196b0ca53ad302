// corvane-sim: the loopback device service as a program.
//   corvane-sim pki FOLDER
//   corvane-sim serve [--address A] [--http PORT] [--https PORT --cert PEM --key PEM]
//                     [--replies FOLDER] [--log FILE] [--duration SECONDS]
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "DeviceService.h"
#include "TestPki.h"

namespace {

// Command-line front end that either writes the test certificates into a folder or runs the device
// service until a signal or a time limit ends it. main picks the subcommand; serve parses the
// options, configures the service before starting it, and then only waits, since requests are
// handled on the service's own thread. The signal handler and the waiting loop share just this
// flag, whose type may be written from a handler. The exit code is 0 on success, 1 for a failed
// operation and 2 for wrong usage.
volatile sig_atomic_t gStop = 0;

void onSignal(int) {
  gStop = 1;
}

int usage() {
  fprintf(
      stderr,
      "usage: corvane-sim pki FOLDER\n"
      "       corvane-sim serve [--address A] [--http PORT] [--https PORT --cert PEM --key PEM]\n"
      "                         [--replies FOLDER] [--log FILE] [--duration SECONDS]\n");
  return 2;
}

int pki(int argc, char** argv) {
  if (argc != 3) return usage();
  corvanesim::TestPki made;
  std::string error;
  if (!corvanesim::makeTestPki(argv[2], made, error)) {
    fprintf(stderr, "corvane-sim: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

int serve(int argc, char** argv) {
  std::string address = "127.0.0.1", cert, key, replies, logPath;
  // HTTP on 0 takes any free port, while -1 keeps HTTPS off unless --https is given.
  int http = 0, https = -1;
  // A negative duration means no limit; 0 ends the run after the first 50 ms wait.
  double duration = -1;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    // Every option takes a value, so a last word without one is a usage error.
    if (i + 1 >= argc) return usage();
    std::string v = argv[++i];
    if (a == "--address") {
      address = v;
    } else if (a == "--http") {
      http = atoi(v.c_str());
    } else if (a == "--https") {
      https = atoi(v.c_str());
    } else if (a == "--cert") {
      cert = v;
    } else if (a == "--key") {
      key = v;
    } else if (a == "--replies") {
      replies = v;
    } else if (a == "--log") {
      logPath = v;
    } else if (a == "--duration") {
      duration = atof(v.c_str());
    } else {
      return usage();
    }
  }
  int logFd = -1;
  if (!logPath.empty()) {
    // Appends to an existing log, creates a new one readable by the owner only, and refuses a path
    // whose last part is a symbolic link.
    logFd = open(logPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (logFd < 0) {
      fprintf(stderr, "corvane-sim: cannot open %s\n", logPath.c_str());
      return 1;
    }
  }
  corvanesim::DeviceService service;
  std::string error;
  // The certificate has to be added before start, which needs it for the HTTPS port.
  if (https >= 0 && !service.addCertificate("main", cert, key, error)) {
    fprintf(stderr, "corvane-sim: %s\n", error.c_str());
    return 1;
  }
  service.setReplyFolder(replies);
  service.setLog([logFd](const std::string& line) {
    std::string out = "corvane-sim: " + line + "\n";
    fputs(out.c_str(), stdout);
    // Flushed per line so that a program reading this output through a pipe sees each line at
    // once.
    fflush(stdout);
    if (logFd >= 0 && write(logFd, out.data(), out.size()) < 0) return;
  });
  if (!service.start(address, http, https, error)) {
    fprintf(stderr, "corvane-sim: %s\n", error.c_str());
    return 1;
  }
  // Prints the ports actually bound, which a caller that asked for port 0 has no other way to
  // learn from this program.
  printf("corvane-sim: listening on %s http %d https %d\n", address.c_str(), service.httpPort(),
         https >= 0 ? service.tlsPort() : -1);
  fflush(stdout);
  auto start = std::chrono::steady_clock::now();
  while (!gStop) {
    // Bounds how late a signal or the end of the duration is noticed to about 50 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::chrono::duration<double> ran = std::chrono::steady_clock::now() - start;
    if (duration >= 0 && ran.count() >= duration) break;
  }
  // Stop before closing logFd: until the service has stopped, its log callback may still write to
  // that descriptor.
  service.stop();
  if (logFd >= 0) close(logFd);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A client that disconnects in mid-response would otherwise end the whole program with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  signal(SIGINT, onSignal);
  signal(SIGTERM, onSignal);
  if (argc >= 2 && strcmp(argv[1], "pki") == 0) return pki(argc, argv);
  if (argc >= 2 && strcmp(argv[1], "serve") == 0) return serve(argc, argv);
  return usage();
}
