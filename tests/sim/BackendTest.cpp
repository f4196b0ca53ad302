// The backend mode, run the way cupsd runs a command filter and a backend:
// the filter's standard output is the backend's standard input, the back
// channel a non-blocking pipe on fd 3, the side channel a socket pair on fd 4.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "sim/Backend.h"
#include "sim/ChildProcess.h"
#include "support/Files.h"
#include "support/Process.h"
#include "support/TempDir.h"

using namespace npasim;

namespace {

const char kCommands[] =
    "#CUPS-COMMAND\n"
    "A5 00 07 50 E0 21 01 00 00 00\n"
    "drain\n"
    "A5 00 03 50 01 04\n"
    "eoj\n";

struct Pair {
  int filterExit = -1, backendExit = -1;
  std::string filterErr, backendErr;
};

void nonBlocking(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Reads both standard errors until they close.
void collect(int a, std::string& outA, int b, std::string& outB) {
  while (a >= 0 || b >= 0) {
    pollfd fds[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
    if (poll(fds, 2, 20000) <= 0) break;
    for (int i = 0; i < 2; ++i) {
      if (!fds[i].revents) continue;
      char buf[4096];
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      int& fd = i == 0 ? a : b;
      if (n <= 0) {
        close(fd);
        fd = -1;
      } else {
        (i == 0 ? outA : outB).append(buf, static_cast<size_t>(n));
      }
    }
  }
}

class Backend : public testing::Test {
 protected:
  // The stand-in filter and the backend, wired as cupsd wires them.
  Pair runAsCupsd(const std::string& uri, std::map<std::string, std::string> env = {}) {
    testsupport::writeFile(tmp_.file("job"), kCommands);
    int data[2], back[2], side[2], filterErr[2], backendErr[2];
    EXPECT_EQ(pipe2(data, O_CLOEXEC), 0);
    EXPECT_EQ(pipe2(back, O_CLOEXEC), 0);
    EXPECT_EQ(socketpair(AF_LOCAL, SOCK_STREAM | SOCK_CLOEXEC, 0, side), 0);
    EXPECT_EQ(pipe2(filterErr, O_CLOEXEC), 0);
    EXPECT_EQ(pipe2(backendErr, O_CLOEXEC), 0);
    for (int fd : {back[0], back[1], side[0], side[1]}) nonBlocking(fd);
    env["DEVICE_URI"] = uri;
    env["FAKE_IDLE_MS"] = "150";
    ChildSpec filter;
    filter.argv = {FAKE_NPA_FILTER, "1", "user", "title", "1", "", tmp_.file("job")};
    filter.env = testsupport::filterEnv(tmp_.path(), env);
    filter.fds = {{1, data[1]}, {2, filterErr[1]}, {3, back[0]}, {4, side[0]}};
    ChildSpec backend;
    backend.program = NPA_SIM_PROGRAM;
    backend.argv = {uri, "1", "user", "title", "1", ""};
    backend.env = filter.env;
    backend.fds = {{0, data[0]}, {2, backendErr[1]}, {3, back[1]}, {4, side[1]}};
    std::string error;
    pid_t f = startChild(filter, error);
    pid_t b = startChild(backend, error);
    EXPECT_TRUE(f > 0 && b > 0) << error;
    for (int fd :
         {data[0], data[1], back[0], back[1], side[0], side[1], filterErr[1], backendErr[1]})
      close(fd);
    Pair p;
    collect(filterErr[0], p.filterErr, backendErr[0], p.backendErr);
    int sig = 0;
    bool timedOut = false;
    reapChild(f, 20000, p.filterExit, sig, timedOut);
    reapChild(b, 20000, p.backendExit, sig, timedOut);
    return p;
  }

  std::string backendLink() {
    std::string link = tmp_.file("npasim");
    EXPECT_EQ(symlink(NPA_SIM_PROGRAM, link.c_str()), 0);
    return link;
  }

  void describe(const std::string& text) {
    testsupport::writeFile(tmp_.file("printer.desc"), text);
  }

  testsupport::TempDir tmp_;
};

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

TEST_F(Backend, PrintsItsDiscoveryLineWithoutArguments) {
  testsupport::ProcessSpec spec;
  spec.argv = {backendLink()};
  testsupport::ProcessResult r = testsupport::runProcess(spec);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out,
            "direct npasim \"VELDORA npa-sim\" \"Simulated NPA printer (npa-sim)\" "
            "\"MFG:VELDORA;MDL:npa-sim;CMD:NPA;\" \"\"\n");
}

TEST_F(Backend, RefusesAWrongArgumentCount) {
  testsupport::ProcessSpec spec;
  spec.argv = {backendLink(), "1", "user"};
  testsupport::ProcessResult r = testsupport::runProcess(spec);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(has(r.err, "Usage: npasim job-id user title copies options [file]")) << r.err;
}

TEST_F(Backend, AnswersTheFilterThroughTheBackChannelAsUnderCupsd) {
  describe("answer rdc\n data 11 22 33\n packets 2\nanswer roc\n options \"FLASH:1;\"\n");
  Pair p = runAsCupsd("npasim:" + tmp_.file("printer.desc"), {{"NPASIM_LOG", tmp_.file("log")}});
  EXPECT_EQ(p.backendExit, 0) << p.backendErr;
  EXPECT_EQ(p.filterExit, 0) << p.filterErr;
  EXPECT_TRUE(has(p.filterErr, "fd 3 non-blocking")) << p.filterErr;
  EXPECT_TRUE(has(p.filterErr, "read 7: A5 00 04 20 E0 11 22\n")) << p.filterErr;
  EXPECT_TRUE(has(p.filterErr, "read 6: A5 00 03 00 E0 33\n")) << p.filterErr;
  EXPECT_TRUE(has(p.filterErr, "read 16: A5 00 0D 00 01 00 01 08 46 4C 41 53 48 3A 31 3B\n"))
      << p.filterErr;
  // The side channel answers a drain request with CUPS_SC_STATUS_OK.
  EXPECT_TRUE(has(p.filterErr, "drain status 1")) << p.filterErr;
  EXPECT_TRUE(has(p.backendErr, "DEBUG: npasim: request 1: rdc: A5 00 07 50 E0 21 01 00 00 00"))
      << p.backendErr;
  std::string log = testsupport::readFile(tmp_.file("log"));
  EXPECT_TRUE(has(log, "job 1 npasim:" + tmp_.file("printer.desc") + "\n")) << log;
  EXPECT_TRUE(has(log, "request 2: roc: A5 00 03 50 01 04 -> answer roc (line 4)")) << log;
  EXPECT_TRUE(has(log, "after the last request: A5 00 06 40 03 04 20 20 20\n")) << log;
}

TEST_F(Backend, FailsWithAnErrorLineOnAMismatch) {
  describe("answer rdc\n data 01\n");
  Pair p = runAsCupsd("usb://VELDORA/T9", {{"NPASIM_DESCRIPTION", tmp_.file("printer.desc")},
                                           {"FAKE_FIRST_MS", "300"}});
  EXPECT_EQ(p.backendExit, 1);
  EXPECT_TRUE(has(p.backendErr, "ERROR: npasim: mismatch: request 2 (roc")) << p.backendErr;
}

TEST_F(Backend, KeepsTheUserAndPasswordOfTheUriOutOfItsLog) {
  describe("answer rdc\nanswer roc\n");
  std::string uri = "usb://joe:secret@VELDORA/T9?description=" + tmp_.file("printer.desc") +
                    "&log=" + tmp_.file("log");
  Pair p = runAsCupsd(uri);
  EXPECT_EQ(p.backendExit, 0) << p.backendErr;
  std::string log = testsupport::readFile(tmp_.file("log"));
  EXPECT_TRUE(has(log, "job 1 usb://VELDORA/T9?description=")) << log;
  EXPECT_FALSE(has(log, "secret")) << log;
}

TEST_F(Backend, FailsWithoutADescription) {
  Pair p = runAsCupsd("usb://VELDORA/T9", {{"FAKE_FIRST_MS", "200"}});
  EXPECT_EQ(p.backendExit, 1);
  EXPECT_TRUE(has(p.backendErr, "ERROR: npasim: no description")) << p.backendErr;
}

TEST(BackendSettings, ComeFromTheEnvironmentFirstThenTheUri) {
  struct Case {
    const char* uri;
    const char* envDescription;
    const char* envLog;
    const char* description;
    const char* log;
  } cases[] = {
      {"npasim:/d/t9.desc", nullptr, nullptr, "/d/t9.desc", ""},
      {"npasim:///d/t9.desc", nullptr, nullptr, "/d/t9.desc", ""},
      {"npasim://localhost/d/t9.desc?log=/l", nullptr, nullptr, "/d/t9.desc", "/l"},
      {"usb://VELDORA/T9?serial=1&description=/d/x&log=/l", nullptr, nullptr, "/d/x", "/l"},
      {"usb://VELDORA/T9", "/env/d", "/env/l", "/env/d", "/env/l"},
      {"npasim:/d/t9.desc", "/env/d", "", "/env/d", ""},
      {"usb://VELDORA/T9", "", nullptr, "", ""},
  };
  for (const Case& c : cases) {
    BackendSettings s = backendSettings(c.uri, c.envDescription, c.envLog);
    EXPECT_EQ(s.description, c.description) << c.uri;
    EXPECT_EQ(s.log, c.log) << c.uri;
  }
}
