// fake-npa-filter: a stand-in for a device-query command filter in the
// simulated printer's own tests. It reads command lines (the file named by
// its sixth argument, else standard input), writes the mode packet and each
// request to standard output, and prints every back-channel read on
// standard error:
//   HEX...        mode packet, then the request; then read the answer
//   nomode HEX... the request alone; then read the answer
//   eoj           the end-of-job packet
//   drain         a side-channel drain request; prints its status
//   # ...         ignored (so a "#CUPS-COMMAND" file works as it is)
// FAKE_FIRST_MS (3000) is the wait for an answer's first read, FAKE_IDLE_MS
// (200) the quiet time that ends it.
#include <cups/sidechannel.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "sim/Bytes.h"
#include "sim/Requests.h"

namespace {

int envMs(const char* name, int fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  long ms = std::strtol(v, &end, 10);
  return *end == '\0' && ms >= 0 && ms <= 600000 ? static_cast<int>(ms) : fallback;
}

void say(const std::string& text) {
  std::fprintf(stderr, "DEBUG: fake-npa-filter: %s\n", text.c_str());
  std::fflush(stderr);
}

void writeOut(const std::string& bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

void readAnswer() {
  int wait = envMs("FAKE_FIRST_MS", 3000);
  const int idle = envMs("FAKE_IDLE_MS", 200);
  int reads = 0;
  for (;;) {
    pollfd p{3, POLLIN, 0};
    int r = poll(&p, 1, wait);
    if (r <= 0) break;
    char buf[512];
    ssize_t n = read(3, buf, sizeof buf);
    if (n == 0) {
      say("back channel closed");
      return;
    }
    if (n < 0) continue;
    say("read " + std::to_string(n) + ": " +
        npasim::toHex(std::string(buf, static_cast<size_t>(n))));
    ++reads;
    wait = idle;
  }
  if (reads == 0) say("no answer");
}

void drain() {
  char buf[64];
  int len = sizeof buf;
  cups_sc_status_t s = cupsSideChannelDoRequest(CUPS_SC_CMD_DRAIN_OUTPUT, buf, &len, 2.0);
  say("drain status " + std::to_string(static_cast<int>(s)));
}

void runLine(const std::string& line) {
  if (line.empty() || line[0] == '#') return;
  if (line == "eoj") return writeOut(npasim::endOfJobPacket());
  if (line == "drain") return drain();
  bool withMode = line.compare(0, 7, "nomode ") != 0;
  std::string request;
  if (!npasim::parseHex(withMode ? line : line.substr(7), request)) {
    say("bad line: " + line);
    return;
  }
  if (withMode) writeOut(npasim::modePacket());
  writeOut(request);
  readAnswer();
}

}  // namespace

int main(int argc, char** argv) {
  int flags = fcntl(3, F_GETFL);
  say(std::string("fd 3 ") + (flags < 0              ? "closed"
                              : (flags & O_NONBLOCK) ? "non-blocking"
                                                     : "blocking"));
  std::ifstream file;
  if (argc >= 7) {
    file.open(argv[6]);
    if (!file) {
      say(std::string("cannot open ") + argv[6]);
      return 1;
    }
  }
  std::istream& in = argc >= 7 ? static_cast<std::istream&>(file) : std::cin;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    runLine(line);
  }
  say("done");
  return 0;
}
