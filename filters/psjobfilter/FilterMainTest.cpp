// psjobfilter as the print system runs it: argument count, job file or
// standard input, the PPD, and the exit status when the job cannot be
// read, spooled or written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "psjobfilter/FilterTestSupport.h"
#include "support/Files.h"
#include "support/Ghostscript.h"
#include "support/Process.h"

namespace {

using psjobtest::FilterJob;
using psjobtest::JobRun;
using psjobtest::JobSetup;
using psjobtest::readFixture;
using psjobtest::withoutPageSetupLines;

// Starts the filter as a child process and checks its exit status, both output streams and the
// spool files it leaves. Simple cases go through runDriver or the job's own runProcess; cases that
// need a special environment, a shell redirection or a signal build the command themselves. Each
// test has its own FilterJob, whose folder for temporary files shows whether a run cleaned up.
// Most failure cases also require empty standard output, so that no partial job reaches the
// printer.
const char kJob[] = "%!PS\n%%Pages: 1\n%%Page: 1 1\n%%BeginPageSetup\nshowpage\n";
// The "%%BeginPageSetup" line is not passed on. No PJL surrounds the job, because these runs use a
// setup without the tables.
const char kJobOut[] = "%!PS\n%%Pages: 1\n%%Page: 1 1\nshowpage\n";

// Takes the filter's arguments unchecked, so that a test can give a wrong number of them. PPD and
// standard input are valid, which leaves the arguments as the only cause of a failure.
testsupport::ProcessResult runDriver(FilterJob& job, std::vector<std::string> cupsArgs) {
  testsupport::ProcessSpec spec;
  spec.argv = {PSJOBFILTER_TESTDRIVER, "--", "psjobfilter"};
  for (auto& a : cupsArgs) spec.argv.push_back(a);
  spec.env = testsupport::filterEnv(job.tmpDir(), {{"PPD", psjobtest::fixture("M7.ppd")}});
  spec.stdinData = kJob;
  return testsupport::runProcess(spec);
}

TEST(FilterMain, WrongArgumentCountExitsOneAndWritesNothing) {
  FilterJob job;
  // The program name counts too: 4, 7 and 0 arguments make an argc of 5, 8 and 1, while the entry
  // takes only 6 or 7.
  for (auto args : {std::vector<std::string>{"1", "u", "t", "1"},
                    std::vector<std::string>{"1", "u", "t", "1", "", "f", "extra"},
                    std::vector<std::string>{}}) {
    testsupport::ProcessResult r = runDriver(job, args);
    EXPECT_EQ(r.exitCode, 1) << args.size() << " arguments";
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
  }
}

TEST(FilterMain, UnreadableJobFileExitsOne) {
  FilterJob job;
  // The two paths fail at different points: the absent file cannot be opened, while a folder opens
  // for reading and fails at the first read, which the entry notices only after the line pass.
  for (const std::string& path : {job.dir().file("absent.ps"), job.dir().path()}) {
    testsupport::ProcessResult r = runDriver(job, {"1", "u", "t", "1", "", path});
    EXPECT_EQ(r.exitCode, 1) << path;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
  }
}

TEST(FilterMain, ReadsTheJobFromStandardInputWithSixArguments) {
  FilterJob job;
  // The last argument, false, keeps the job out of the argument list and sends it through standard
  // input.
  JobRun r = job.runProcess(kJob, JobSetup(), false);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kJobOut);
  EXPECT_EQ(r.err, "");
  std::string why;
  EXPECT_TRUE(psjobtest::renders(r.out, &why)) << why;
}

TEST(FilterMain, PassesAPstopsJobAsAFileArgument) {
  FilterJob job;
  std::string input = readFixture("pstops/three-pages-2up.ps");
  JobRun r = job.runProcess(input, JobSetup().tables());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  std::string why;
  EXPECT_TRUE(psjobtest::renders(r.out, &why)) << why;
  // Searching backwards from position 0 can only match at the very start, so this checks that the
  // job opens with the PJL header.
  EXPECT_EQ(r.out.rfind("\x1b%-12345X@PJL JOB\n@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS", 0), 0u);
}

TEST(FilterMain, MissingOrBrokenPpdExitsZeroWritesNothingAndSaysWhy) {
  FilterJob job;
  JobRun r = job.runProcess(kJob, JobSetup().noPpd());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "ERROR: ppeOpenFile((null))\n");
  testsupport::writeFile(job.dir().file("broken.ppd"), "not a PPD\n");
  // An absent file and one that is not a PPD must end alike, with the path in the message; above,
  // an unset variable is reported as "(null)".
  for (const std::string& ppd : {job.dir().file("absent.ppd"), job.dir().file("broken.ppd")}) {
    testsupport::ProcessSpec spec;
    spec.argv = job.driverArgs(JobSetup());
    spec.env = testsupport::filterEnv(job.tmpDir(), {{"PPD", ppd}});
    spec.stdinData = kJob;
    testsupport::ProcessResult p = testsupport::runProcess(spec);
    EXPECT_EQ(p.exitCode, 0) << ppd;
    EXPECT_EQ(p.out, "") << ppd;
    EXPECT_EQ(p.err, "ERROR: ppeOpenFile(" + ppd + ")\n") << ppd;
  }
}

TEST(FilterMain, FailedWriteOfTheOutputExitsOne) {
  FilterJob job;
  testsupport::writeFile(job.dir().file("job.ps"), readFixture("ps2write/three-pages.ps"));
  for (const char* options : {"", "VDDuplex=BookletR"}) {
    std::string command = "exec";
    // The quotes keep empty arguments, and those with blanks, whole on their way through the
    // shell.
    for (const std::string& a : job.driverArgs(JobSetup().opts(options))) {
      command += " '" + a + "'";
    }
    // Each write to /dev/full fails for lack of space. Output held in a buffer may meet this only
    // at the last flush, whose result must therefore reach the exit status.
    command += " '" + job.dir().file("job.ps") + "' >/dev/full";
    testsupport::ProcessSpec spec;
    spec.argv = {"/bin/sh", "-c", command};
    spec.env = testsupport::filterEnv(job.tmpDir(), {{"PPD", psjobtest::fixture("M7.ppd")}});
    testsupport::ProcessResult p = testsupport::runProcess(spec);
    EXPECT_EQ(p.exitCode, 1) << options;
    EXPECT_TRUE(job.tempFiles().empty()) << options;
  }
}

TEST(FilterMain, SpoolThatCannotBeMadeExitsOne) {
  FilterJob job;
  testsupport::ProcessSpec spec;
  // This option makes the job spool. With the temporary folder absent the spool file cannot be
  // created, and the run ends before it writes any output.
  spec.argv = job.driverArgs(JobSetup().opts("Combination=2x2"));
  spec.env =
      testsupport::filterEnv(job.dir().file("absent"), {{"PPD", psjobtest::fixture("M7.ppd")}});
  spec.stdinData = kJob;
  testsupport::ProcessResult p = testsupport::runProcess(spec);
  EXPECT_EQ(p.exitCode, 1);
  EXPECT_EQ(p.out, "");
}

TEST(FilterMain, SpoolThatFillsItsFolderExitsOne) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root for a small private tmpfs";
  FilterJob job;
  testsupport::writeFile(job.dir().file("job.ps"), readFixture("ps2write/three-pages.ps"));
  // $TMPDIR on a 64 KiB tmpfs of a mount namespace of the test's own.
  std::string command = "mount -t tmpfs -o size=64k none '" + job.tmpDir() + "' && exec";
  for (const std::string& a : job.driverArgs(JobSetup().opts("VDDuplex=BookletL"))) {
    command += " '" + a + "'";
  }
  command += " '" + job.dir().file("job.ps") + "'";
  testsupport::ProcessSpec spec;
  // The mount lives in a namespace of its own and disappears with the process, so nothing has to
  // be unmounted.
  spec.argv = {"/usr/bin/unshare", "-m", "/bin/sh", "-c", command};
  spec.env = testsupport::filterEnv(job.tmpDir(), {{"PPD", psjobtest::fixture("M7.ppd")}});
  testsupport::ProcessResult p = testsupport::runProcess(spec);
  EXPECT_EQ(p.exitCode, 1) << p.err;
  EXPECT_EQ(p.out, "");
}

TEST(FilterMain, SpooledJobLeavesNoSpoolFiles) {
  FilterJob job;
  std::string input = readFixture("creators/cgpdftops.ps");
  JobRun r = job.runProcess(input, JobSetup().opts("FrontCoverPage=True "
                                                   "FrontCoverOption=BlankPrinter"));
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(job.tempFiles().empty());
  std::string why;
  EXPECT_TRUE(psjobtest::renders(r.out, &why)) << why;
  // The blank cover and the job's two pages.
  EXPECT_EQ(testsupport::gsPageCount(r.out), 3);
}

TEST(FilterMain, CancelledSpooledJobRemovesItsSpoolFiles) {
  FilterJob job;
  std::vector<std::string> args = job.driverArgs(JobSetup().opts("VDDuplex=BookletL"));
  auto env = testsupport::filterEnv(job.tmpDir(), {{"PPD", psjobtest::fixture("M7.ppd")}});
  int in[2];
  ASSERT_EQ(pipe(in), 0);
  // Started by hand because the input pipe must stay open while the signal is sent.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(in[0], 0);
    // If the child kept this end, the filter could never see the end of its own input.
    close(in[1]);
    std::vector<char*> argv, envp;
    std::vector<std::string> envs;
    for (auto& kv : env) envs.push_back(kv.first + "=" + kv.second);
    for (auto& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    // The pointers are taken only once all the strings are stored; adding more could move them and
    // leave the pointers dangling.
    for (auto& e : envs) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    execve(argv[0], argv.data(), envp.data());
    // If the start fails, the child must leave at once and not go on running the test's code.
    _exit(127);
  }
  close(in[0]);
  ASSERT_EQ(write(in[1], kJob, sizeof kJob - 1), static_cast<ssize_t>(sizeof kJob - 1));
  // The filter waits for the rest of the job with its spool files made.
  for (int i = 0; i < 200 && job.tempFiles().size() < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(job.tempFiles().size(), 2u);
  kill(pid, SIGTERM);
  int status = 0;
  // The folder is looked at only after the process has ended, when its clean-up is complete.
  waitpid(pid, &status, 0);
  // Closed only now: an earlier end of input would let the job finish normally instead of being
  // cancelled.
  close(in[1]);
  // The filter must remove its files and still die from the signal, so that its parent sees a
  // cancelled job and not an ordinary exit.
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_TRUE(job.tempFiles().empty());
}

}  // namespace
