// Checks of the test helpers themselves, so a failing filter test points at
// the filter and not at its harness.
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/Files.h"
#include "support/Ghostscript.h"
#include "support/NetNamespace.h"
#include "support/PrivateSnmpd.h"
#include "support/Process.h"
#include "support/TempDir.h"

using namespace testsupport;

// Drives the helpers against real child processes, files and a local SNMP agent, and compares what
// comes back with exact values. The process tests fill a ProcessSpec and read back a
// ProcessResult, or a pid for a background run. Where a test needs files on disk, a TempDir is
// declared before their user, so it is destroyed last.
TEST(Process, CollectsStreamsExitCodeAndExtraFd) {
  ProcessSpec spec;
  // The first cat copies stdin to stdout, the second copies descriptor 3 to stderr, so a mixed-up
  // stream shows in the checks below.
  spec.argv = {"/bin/sh", "-c", "cat; cat <&3 >&2; exit 7"};
  spec.env = {{"PATH", "/bin:/usr/bin"}};
  spec.stdinData = "in";
  spec.extraInputs[3] = "back";
  ProcessResult r = runProcess(spec);
  EXPECT_EQ(r.exitCode, 7);
  EXPECT_EQ(r.out, "in");
  EXPECT_EQ(r.err, "back");
}

TEST(Process, KillsAChildThatOutlivesItsTimeout) {
  ProcessSpec spec;
  spec.argv = {"/bin/sleep", "30"};
  spec.timeoutSeconds = 0.2;
  ProcessResult r = runProcess(spec);
  EXPECT_TRUE(r.timedOut);
  // 9 is SIGKILL, which a child cannot catch or ignore.
  EXPECT_EQ(r.signal, 9);
}

TEST(Process, BackgroundProcessLogsAndIsStoppedByItsId) {
  TempDir dir;
  ProcessSpec spec;
  // The trap is set before "up" is printed, so once the log has text, SIGTERM leads to exit status
  // 3. The sleeps are short because the shell runs a trap only after its foreground command ends.
  spec.argv = {"/bin/sh", "-c", "trap 'exit 3' TERM; echo up; while :; do sleep 0.05; done"};
  spec.env = {{"PATH", "/bin:/usr/bin"}};
  int pid = startBackground(spec, dir.file("log"));
  ASSERT_GT(pid, 0);
  // Waits at most 100 times 20 ms, about two seconds, for the first output.
  for (int i = 0; i < 100 && readFile(dir.file("log")).empty(); ++i) usleep(20000);
  EXPECT_EQ(readFile(dir.file("log")), "up\n");
  EXPECT_EQ(stopBackground(pid), 3);
  // The id was already stopped, so a second stop must give -1 and not 3 again.
  EXPECT_EQ(stopBackground(pid), -1);
}

TEST(Ghostscript, StripsThePjlWrapper) {
  std::string ps = "%!PS\nshowpage\n";
  std::string job = "\x1b%-12345X@PJL JOB\r\n@PJL ENTER LANGUAGE = POSTSCRIPT\r\n" + ps +
                    "\x1b%-12345X@PJL EOJ\r\n";
  EXPECT_EQ(stripPjl(job), ps);
  // A job without the wrapper must come back unchanged.
  EXPECT_EQ(stripPjl(ps), ps);
}

TEST(Ghostscript, CountsPagesAndReportsErrors) {
  EXPECT_EQ(gsPageCount("%!PS\nshowpage\nshowpage\n"), 2);
  std::string why;
  EXPECT_TRUE(rendersInGhostscript("%!PS\nshowpage\n", &why)) << why;
  EXPECT_FALSE(rendersInGhostscript("%!PS\nundefinedprocedure\n", &why));
}

TEST(TempDir, RemovesItsFilesWhenDone) {
  // Declared outside the block so the path can still be checked after the destructor has run.
  std::string kept;
  {
    TempDir dir;
    kept = dir.file("x");
    writeFile(kept, "1");
    EXPECT_TRUE(fileExists(kept));
  }
  EXPECT_FALSE(fileExists(kept));
}

TEST(PrivateSnmpd, ServesItsObjectsAndWalksThemAsTheDeviceQueryReadsThem) {
  std::string why;
  // Must come before the agent starts, since a socket belongs to the namespace it was created in.
  if (!enterPrivateNetNamespace(&why)) GTEST_SKIP() << why;
  TempDir dir;
  // The values cover a negative number, a space, an empty string, non-ASCII text and an object id.
  // The .8 object lies outside the .9 subtree, so the first walk must not list it.
  PrivateSnmpd agent(dir, "127.0.0.9", "t3st",
                     "override .1.3.6.1.4.1.32473.9.1 integer -7\n"
                     "override .1.3.6.1.4.1.32473.9.2 octet_str \"two words\"\n"
                     "override .1.3.6.1.4.1.32473.9.3 octet_str \"\"\n"
                     "override .1.3.6.1.4.1.32473.9.4 octet_str \"Behälter mit langem Namen\"\n"
                     "override .1.3.6.1.4.1.32473.9.5 object_id .1.3.6.1.2.1.25.2.1.9\n"
                     "override .1.3.6.1.4.1.32473.9.6 counter 12\n"
                     "override .1.3.6.1.4.1.32473.8.1 unsigned 5\n");
  std::string error;
  ASSERT_TRUE(agent.start(error)) << error;
  std::string rows;
  ASSERT_TRUE(agent.walk(".1.3.6.1.4.1.32473.9", rows, error)) << error;
  EXPECT_EQ(rows,
            ".1.3.6.1.4.1.32473.9.1=-7\n"
            ".1.3.6.1.4.1.32473.9.2=two words\n"
            ".1.3.6.1.4.1.32473.9.3=\n"
            ".1.3.6.1.4.1.32473.9.4=Behälter mit langem Namen\n"
            ".1.3.6.1.4.1.32473.9.5=.1.3.6.1.2.1.25.2.1.9\n"
            ".1.3.6.1.4.1.32473.9.6=12\n");
  EXPECT_FALSE(agent.walk(".1.3.6.1.4.1.32473.8", rows, error));
  EXPECT_EQ(agent.parseErrors(), "0");
  EXPECT_NE(agent.log().find("Connection from UDP"), std::string::npos);
}
