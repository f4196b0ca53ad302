// psfinisher run as the print system runs it: arguments, environment,
// standard streams and the files in its temporary folder. Every printer
// output is checked in Ghostscript.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <map>
#include <vector>

#include "support/Files.h"
#include "support/Ghostscript.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

// Runs the built psfinisher as a child process and checks its exit code, printer output, messages
// and the files it leaves. Each test has its own temporary folder, where it first places the
// marker, trace settings or page information the run is to find. Most expected outputs are put
// together from headerStart, the lines for the options, the switch to PostScript, the rewritten
// sample job and kTrailer, and are compared byte for byte.
const std::string kUEL = "\x1b%-12345X";
// Three exit sequences: two side by side at the start and one at the very end.
// DocumentCannotEndOrStartAPjlJob works out their offsets from this layout.
const std::string kTrailer =
    kUEL + kUEL + "@PJL RDYMSG DISPLAY = \"\"\n@PJL EOJ\n" + "@PJL QPORTROTATE\n" + kUEL;
const std::string kUsage =
    "ERROR: Version = 3.9 \n\tpsfinisher job-id user title copies options [file]\n"
    "ERROR: Printer filter did not launch.\n";
// Five characters long, so its masked form in the copies and the trace is five stars.
const std::string kHoldKey = "Zq7Kx";
// Asks whether statusdict knows the operator before using it. If not, the dictionary is popped, so
// the stack is as before and the job goes on.
const std::string kModeOne =
    "statusdict dup /setmanualduplexmode known {begin 1 setmanualduplexmode end}{pop}ifelse\n";
const std::string kModeTwo =
    "statusdict dup /setmanualduplexmode known {begin 2 setmanualduplexmode end}{pop}ifelse\n";

std::string testdata(const std::string& name) {
  return std::string(PSFINISHER_TESTDATA) + "/" + name;
}

std::string hostName() {
  char name[HOST_NAME_MAX + 1] = {};
  gethostname(name, sizeof name - 1);
  return name;
}

// Ends before the option lines and the switch to PostScript, which each test adds itself. The same
// user goes into USERID and USERNAME, so it does not fit a case where JRUSERNAME names somebody
// else.
std::string headerStart(const std::string& jobName = "", const std::string& user = "alice") {
  return kUEL + "@PJL JOB\n@PJL COMMENT Quenby Macintosh driver\n@PJL SET STRINGCODESET = UTF8\n" +
         "@PJL QJOBINFO USERID = \"" + user + "\" HOSTID = \"" + hostName() + "\"\n" +
         "@PJL SET JOBNAME = \"" + jobName + "\"\n@PJL SET USERNAME = \"" + user + "\"\n";
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size()) {
    text.replace(pos, from.size(), to);
  }
  return text;
}

// A text without the searched part comes back unchanged.
std::string replaceFirst(std::string text, const std::string& from, const std::string& to) {
  const size_t pos = text.find(from);
  return pos == std::string::npos ? text : text.replace(pos, from.size(), to);
}

// The pstops job as psfinisher writes it: our JobPatchFile in the prolog,
// and the page size repeated after the paper source.
std::string rewrittenTwoPage(const std::string& job) {
  // These blocks have to match the sample job byte for byte; otherwise the replacement finds
  // nothing and the expected text lacks the repeated page size.
  const std::string pageSize =
      "[{\n%%BeginFeature: *PageSize A4\n<</PageSize[595 842]/ImagingBBox null>>setpagedevice\n"
      "%%EndFeature\n} stopped cleartomark\n";
  const std::string slotEnd =
      "<</MediaPosition 1>>setpagedevice\n%%EndFeature\n} stopped cleartomark\n";
  std::string out = replaceFirst(job, "%%BeginProlog\n",
                                 "%%BeginProlog\n%%BeginFeature: *JobPatchFile 1\n"
                                 "%%Quenby Macintosh PPD File 1\n%%EndFeature\n");
  // Only the first paper source block is followed by the page size; any later one stays as it is.
  return replaceFirst(out, slotEnd, slotEnd + pageSize);
}

// Where the output holds a universal exit sequence.
std::vector<size_t> uelOffsets(const std::string& out) {
  std::vector<size_t> at;
  // Moves on by one byte after each hit, so sequences standing side by side, as at the start of
  // the trailer, are both counted.
  for (size_t pos = out.find(kUEL); pos != std::string::npos; pos = out.find(kUEL, pos + 1)) {
    at.push_back(pos);
  }
  return at;
}

// A descriptor (inherited by children) that yields the bytes and then fails
// with ECONNRESET: its peer is closed with data left unread.
int resetAfter(const std::string& bytes) {
  int side[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, side) != 0) return -1;
  // Nobody reads from the other end yet, so the bytes have to fit the socket's buffer or this
  // write would block. The single byte sent the other way is the data that stays unread.
  if (write(side[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      write(side[0], "x", 1) != 1) {
    close(side[0]);
    close(side[1]);
    return -1;
  }
  close(side[1]);
  // The caller owns this descriptor and has to close it after the run.
  return side[0];
}

// Ghostscript reads PostScript, not PJL, so the header and trailer are taken off first. On failure
// the reason it gave is printed.
void expectRenders(const std::string& printerData) {
  std::string why;
  EXPECT_TRUE(testsupport::rendersInGhostscript(testsupport::stripPjl(printerData), &why)) << why;
}

// Every run works in dir_, so what one test places or leaves there cannot reach another test.
class PsfinisherTest : public ::testing::Test {
 protected:
  // Runs psfinisher with the arguments after the program name.
  testsupport::ProcessResult run(const std::vector<std::string>& args,
                                 const std::string& input = std::string(),
                                 std::map<std::string, std::string> env = {}) {
    testsupport::ProcessSpec spec;
    spec.argv = {PSFINISHER_PATH};
    spec.argv.insert(spec.argv.end(), args.begin(), args.end());
    spec.env = testsupport::filterEnv(dir_.path(), std::move(env));
    spec.stdinData = input;
    // Ends a run that hangs, so that a blocked read shows as a failed test instead of stopping the
    // whole suite.
    spec.timeoutSeconds = 30;
    return testsupport::runProcess(spec);
  }

  // The blank before the line feed is part of the message. Runs that cannot read the job at the
  // start print this line once, and runs that get further print it twice.
  std::string tmpAt() const { return "tmp at " + dir_.path() + " \n"; }

  // Writes the settings file that switches tracing on; the trace then goes to trace.log in the
  // temporary folder. The folders are made first because the file is placed inside them.
  void enableTrace(int level) {
    mkdir(dir_.file("Debug").c_str(), 0700);
    mkdir(dir_.file("Debug/.DebugPlist").c_str(), 0700);
    writeFile(dir_.file("Debug/.DebugPlist/qnDebug.plist"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
              "<key>Laser-Filter</key><dict><key>debugLevel</key><integer>" +
                  std::to_string(level) +
                  "</integer><key>moduleNumber</key><integer>1</integer>"
                  "<key>debugFile</key><string>trace.log</string></dict></dict></plist>\n");
  }

  // Runs psfinisher through the shell, with its standard streams redirected
  // as the text after the arguments says.
  testsupport::ProcessResult runShell(const std::vector<std::string>& args,
                                      const std::string& redirect,
                                      const std::string& input = std::string()) {
    testsupport::ProcessSpec spec;
    // The program path becomes $0 and the arguments $@, so the shell does not interpret option
    // text; only redirect is read as shell code. exec puts psfinisher in the shell's place, so the
    // exit code is its own.
    spec.argv = {"/bin/sh", "-c", "exec \"$0\" \"$@\" " + redirect, PSFINISHER_PATH};
    spec.argv.insert(spec.argv.end(), args.begin(), args.end());
    spec.env = testsupport::filterEnv(dir_.path());
    spec.stdinData = input;
    spec.timeoutSeconds = 30;
    return testsupport::runProcess(spec);
  }

  testsupport::TempDir dir_;
  const std::string job_ = readFile(testdata("twopage-pstops.ps"));
  // Has to stay below job_: members are initialised in the order they are declared, and this one
  // is made from job_.
  const std::string rewritten_ = rewrittenTwoPage(job_);
};

TEST_F(PsfinisherTest, WrongArgumentCountGivesUsageOnly) {
  // Five or six arguments are accepted, so four and seven are the nearest wrong counts.
  for (size_t count : {0u, 4u, 7u}) {
    std::vector<std::string> args(count, "1");
    testsupport::ProcessResult r = run(args);
    EXPECT_EQ(r.exitCode, 1) << count;
    EXPECT_EQ(r.out, "") << count;
    // No "tmp at" line comes before the usage text, so the count is checked before anything else
    // is reported.
    EXPECT_EQ(r.err, kUsage) << count;
  }
}

TEST_F(PsfinisherTest, UnreadableJobFileFailsWithEmptyOutput) {
  testsupport::ProcessResult r = run({"7", "alice", "t", "1", "", dir_.file("missing.ps")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, tmpAt() + "ERROR: Cannot read the print job.\n");
}

TEST_F(PsfinisherTest, WritesHeaderJobAndTrailerByteForByte) {
  testsupport::ProcessResult r =
      run({"7", "alice", "title", "1",
           "PrintTo=JRConf JRHOLDKEY=" + kHoldKey + " com.apple.print.JobInfo.PMJobName=Report",
           testdata("twopage-pstops.ps")},
          "", {{"PPD", testdata("tarvix-t9.ppd")}});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, tmpAt() + tmpAt());
  // The hold lines come from the options, and the two grey lines from the PPD, since no QNGeneric
  // option is given. The order is that of the header: hold, duplicate setting, colour model,
  // switch.
  const std::string expected =
      headerStart("Report") +
      "@PJL SET HOLD = ON\n@PJL SET HOLDTYPE = PRIVATE\n@PJL SET HOLDKEY = \"" + kHoldKey +
      "\"\n@PJL SET QDUPLICATEHELDJOBS = SAVE\n"
      "@PJL SET QCOLORMODEL = BLACK\n@PJL SET RENDERMODE  = GRAYSCALE\n"
      "@PJL ENTER LANGUAGE = POSTSCRIPT\n" +
      rewritten_ + kTrailer;
  EXPECT_EQ(r.out, expected);
  expectRenders(r.out);
  EXPECT_EQ(testsupport::gsPageCount(testsupport::stripPjl(r.out)), 2);
}

TEST_F(PsfinisherTest, ReadsStandardInputWithFiveArguments) {
  // With five arguments there is no file name, and the job comes from standard input.
  testsupport::ProcessResult r = run({"7", "alice", "title", "1", ""}, job_);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, headerStart() + "@PJL ENTER LANGUAGE = POSTSCRIPT\n" + rewritten_ + kTrailer);
  expectRenders(r.out);
}

TEST_F(PsfinisherTest, PpdDecidesTheGenericColourModel) {
  writeFile(dir_.file("color.ppd"), "*PPD-Adobe: \"4.3\"\n*QNGeneric: \"Color\"\n");
  // In the first case the PPD says Color and the option Mono, and the PPD wins. Without a PPD the
  // option decides, and with neither there are no colour lines. A PPD that cannot be opened is
  // reported, but the job still prints.
  struct Case {
    std::map<std::string, std::string> env;
    const char* options;
    std::string lines;
    std::string err;
  } cases[] = {
      {{{"PPD", dir_.file("color.ppd")}},
       "QNGeneric=Mono",
       "@PJL SET QCOLORMODEL = CMYK\n@PJL SET RENDERMODE  = COLOR\n",
       ""},
      {{{"PPD", testdata("tarvix-t9.ppd")}},
       "",
       "@PJL SET QCOLORMODEL = BLACK\n@PJL SET RENDERMODE  = GRAYSCALE\n",
       ""},
      {{}, "", "", ""},
      {{}, "QNGeneric=Color", "@PJL SET QCOLORMODEL = CMYK\n@PJL SET RENDERMODE  = COLOR\n", ""},
      {{{"PPD", dir_.file("missing.ppd")}}, "", "", "ERROR: Unable to open PPD file\n"},
  };
  for (auto& c : cases) {
    testsupport::ProcessResult r = run({"7", "alice", "t", "1", c.options}, job_, c.env);
    EXPECT_EQ(r.exitCode, 0) << c.options;
    EXPECT_EQ(r.err, tmpAt() + tmpAt() + c.err) << c.options;
    EXPECT_EQ(r.out, headerStart() + c.lines + "@PJL ENTER LANGUAGE = POSTSCRIPT\n" + rewritten_ +
                         kTrailer)
        << c.options;
  }
  // One case is enough: the outputs differ only in PJL lines, and those are removed before
  // rendering.
  expectRenders(run({"7", "alice", "t", "1", ""}, job_, cases[0].env).out);
}

TEST_F(PsfinisherTest, LoggedRunKeepsCopiesWithoutTheHoldKey) {
  // An empty file of this name is enough to switch the copies on.
  writeFile(dir_.file("qen_log"), "");
  enableTrace(7);
  testsupport::ProcessResult r =
      run({"7", "alice", "title", "1", "PrintTo=JRConf JRHOLDKEY=" + kHoldKey,
           testdata("twopage-pstops.ps")});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, tmpAt() + tmpAt() + "INFO: Logging enabled by the user.\n");
  EXPECT_NE(r.out.find("@PJL SET HOLDKEY = \"" + kHoldKey + "\"\n"), std::string::npos);
  expectRenders(r.out);

  // The first copy is the job as it came in, before any rewriting; the second is what went to the
  // printer, with the key masked.
  EXPECT_EQ(readFile(dir_.file("qen_ps")), job_);
  EXPECT_EQ(readFile(dir_.file("qen_ps2")), replaceAll(r.out, kHoldKey, "*****"));
  const std::string trace = readFile(dir_.file("trace.log"));
  EXPECT_EQ(trace.find(kHoldKey), std::string::npos);
  // The options stand here in another order than they were given, so this line is not the raw
  // argument with the key replaced.
  EXPECT_NE(trace.find("ARGV[5] = JRHOLDKEY=***** PrintTo=JRConf\n"), std::string::npos);
  EXPECT_NE(trace.find("\tJRHOLDKEY\t*****\n"), std::string::npos);
  EXPECT_NE(trace.find("@PJL SET HOLDKEY = \"*****\"\n"), std::string::npos);
  EXPECT_NE(trace.find("Filter version = 3.9"), std::string::npos);
  EXPECT_NE(trace.find("Initialized begin and end markers."), std::string::npos);
  for (const char* name : {"qen_ps", "qen_ps2", "trace.log"}) {
    struct stat st;
    // lstat looks at the entry itself, so a link would not pass for the file it points to. The
    // copies and the trace can hold document text and names, hence access for the owner only.
    ASSERT_EQ(lstat(dir_.file(name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
  }
}

TEST_F(PsfinisherTest, HoldKeyWrittenInAnotherCaseIsMaskedToo) {
  writeFile(dir_.file("qen_log"), "");
  enableTrace(1);
  // The option name is in lower case; masking must not depend on how it is written.
  testsupport::ProcessResult r = run({"7", "alice", "t", "1", "jrholdkey=" + kHoldKey}, job_);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(readFile(dir_.file("trace.log")).find(kHoldKey), std::string::npos);
}

TEST_F(PsfinisherTest, LinkedMarkerDoesNotSwitchCopiesOn) {
  writeFile(dir_.file("elsewhere"), "");
  // The link leads to a file that exists, so a check that followed links would switch the copies
  // on. The missing INFO line and the missing copies show that it did not.
  ASSERT_EQ(symlink(dir_.file("elsewhere").c_str(), dir_.file("qen_log").c_str()), 0);
  testsupport::ProcessResult r = run({"7", "alice", "t", "1", ""}, job_);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, tmpAt() + tmpAt());
  EXPECT_FALSE(fileExists(dir_.file("qen_ps")));
  EXPECT_FALSE(fileExists(dir_.file("qen_ps2")));
}

TEST_F(PsfinisherTest, PlantedLinksAtTheCopiesAreReplacedNotFollowed) {
  writeFile(dir_.file("qen_log"), "");
  writeFile(dir_.file("victim"), "keep", 0600);
  ASSERT_EQ(symlink(dir_.file("victim").c_str(), dir_.file("qen_ps").c_str()), 0);
  ASSERT_EQ(symlink(dir_.file("victim").c_str(), dir_.file("qen_ps2").c_str()), 0);
  testsupport::ProcessResult r = run({"7", "alice", "t", "1", ""}, job_);
  EXPECT_EQ(r.exitCode, 0);
  // Had either copy been written through its link, this file would now hold print data.
  EXPECT_EQ(readFile(dir_.file("victim")), "keep");
  EXPECT_TRUE(testsupport::fileExists(dir_.file("qen_ps")));
  EXPECT_EQ(readFile(dir_.file("qen_ps")), job_);
  // No hold key is given, so nothing is masked and the copy equals the output.
  EXPECT_EQ(readFile(dir_.file("qen_ps2")), r.out);
}

TEST_F(PsfinisherTest, CopyThatCannotBeCreatedStillPrintsTheWholeJob) {
  writeFile(dir_.file("qen_log"), "");
  writeFile(dir_.file("qen_ps"), "stale copy of an earlier run", 0600);
  // A folder under the name of the second copy makes it impossible to create, while the first copy
  // can still replace the old file.
  mkdir(dir_.file("qen_ps2").c_str(), 0700);
  testsupport::ProcessResult r = run({"7", "alice", "t", "1", ""}, job_);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, tmpAt() + tmpAt() + "INFO: Logging enabled by the user.\n" +
                       "ERROR: Cannot write outgoing print data to a log file.\n");
  EXPECT_EQ(r.out, headerStart() + "@PJL ENTER LANGUAGE = POSTSCRIPT\n" + rewritten_ + kTrailer);
  EXPECT_EQ(readFile(dir_.file("qen_ps")), job_);
  expectRenders(r.out);
}

TEST_F(PsfinisherTest, ManualDuplexJobGoesThroughTheIntermediateFile) {
  // Without a page count both mode commands stand before the first page.
  testsupport::ProcessResult r = run({"42", "alice", "t", "1", "manualduplex=True"}, job_);
  EXPECT_EQ(r.exitCode, 0);
  // Both mode commands stand side by side before page 1, in the order one, two.
  EXPECT_EQ(r.out,
            headerStart() + "@PJL ENTER LANGUAGE = POSTSCRIPT\n" +
                replaceFirst(rewritten_, "%%Page: 1 1\n", kModeOne + kModeTwo + "%%Page: 1 1\n") +
                kTrailer);
  // The job id is part of the file name, here 42, and the file has to be gone after a successful
  // run as well.
  EXPECT_FALSE(fileExists(dir_.file("qen_manualPS42")));
  expectRenders(r.out);

  // The lines end in carriage return and line feed, except the last, which has no line end and
  // must still be read.
  writeFile(dir_.file("info"), "MDUPLX_INSTR_PAGE=1\r\nMDUPLX_BLANK_PAGE=0\r\nPAGE_COUNT=2");
  r = run({"42", "alice", "t", "1", "manualduplex QNBookletPageCountFilename=" + dir_.file("info")},
          job_);
  EXPECT_EQ(r.exitCode, 0);
  // With a count of two pages the commands separate: mode one before page 1 and mode two before
  // page 2.
  EXPECT_EQ(r.out,
            headerStart() + "@PJL ENTER LANGUAGE = POSTSCRIPT\n" +
                replaceFirst(replaceFirst(rewritten_, "%%Page: 1 1\n", kModeOne + "%%Page: 1 1\n"),
                             "%%Page: 2 2\n", kModeTwo + "%%Page: 2 2\n") +
                kTrailer);
  EXPECT_FALSE(fileExists(dir_.file("qen_manualPS42")));
}

TEST_F(PsfinisherTest, ManualDuplexOnAFullDiskFailsAndLeavesNoFile) {
  std::string big = job_;
  // Adds 200 comment lines of 63 bytes, 12600 bytes in all, far more than the size limit set
  // below. They stand in the prolog, ahead of the pages.
  for (int i = 0; i < 200; ++i)
    big.insert(big.find("%%EndProlog"), "% " + std::string(60, 'p') + "\n");
  // The shell ignores the signal for a file that grows too large, and an ignored signal stays
  // ignored after exec. The write then fails with an error that psfinisher can report, instead of
  // the signal ending it.
  testsupport::ProcessSpec spec;
  // One block of file size: the intermediate file runs out of room.
  spec.argv = {"/bin/sh",
               "-c",
               "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"",
               PSFINISHER_PATH,
               "42",
               "alice",
               "t",
               "1",
               "manualduplex"};
  spec.env = testsupport::filterEnv(dir_.path());
  spec.stdinData = big;
  spec.timeoutSeconds = 30;
  testsupport::ProcessResult r = testsupport::runProcess(spec);
  EXPECT_EQ(r.exitCode, 1);
  // The intermediate file is written before the header goes out, so a failure there leaves the
  // printer with nothing.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, tmpAt() + tmpAt() + "ERROR: Unable to write necessary file.\n" +
                       "ERROR: Fatal error in manual booklet!\n");
  EXPECT_FALSE(fileExists(dir_.file("qen_manualPS42")));
}

TEST_F(PsfinisherTest, CancelledManualDuplexJobLeavesNoFile) {
  int in[2];
  ASSERT_EQ(pipe(in), 0);
  // Kept in a variable of its own because envp points into its bytes until execve.
  const std::string tmpdir = "TMPDIR=" + dir_.path();
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child reads the job from the pipe. It closes both original ends; with its own copy of
    // the writing end open it would never see the end of the input.
    dup2(in[0], 0);
    close(in[0]);
    close(in[1]);
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    char* const argv[] = {const_cast<char*>(PSFINISHER_PATH),
                          const_cast<char*>("42"),
                          const_cast<char*>("alice"),
                          const_cast<char*>("t"),
                          const_cast<char*>("1"),
                          const_cast<char*>("manualduplex"),
                          nullptr};
    char* const envp[] = {const_cast<char*>(tmpdir.c_str()), nullptr};
    execve(argv[0], argv, envp);
    // Reached only when execve fails. _exit keeps the child from running the exit handlers and
    // flushing the buffers it shares with the test program.
    _exit(127);
  }
  close(in[0]);
  // The pre-pass has begun and waits for the rest of the job.
  const std::string start = "%!PS-Adobe-3.0\n%%Page: 1 1\n";
  // Only the beginning of a job is sent and the pipe stays open, so psfinisher cannot finish and
  // has to wait for more.
  ASSERT_EQ(write(in[1], start.data(), start.size()), static_cast<ssize_t>(start.size()));
  const std::string intermediate = dir_.file("qen_manualPS42");
  // Waits in steps of 10 ms, at most about 10 seconds, since the signal makes sense only once the
  // file exists.
  for (int i = 0; i < 1000 && !fileExists(intermediate); ++i) usleep(10000);
  EXPECT_TRUE(fileExists(intermediate));
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  // Closed only after the wait, so the child ended because of the signal and not because its input
  // did.
  close(in[1]);
  // The program has to remove its file and still end by the signal, not with an ordinary exit
  // code.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_FALSE(fileExists(intermediate));
}

TEST_F(PsfinisherTest, ManualDuplexFailuresLeaveOutputEmpty) {
  // A folder in the place of the intermediate file makes creating it fail.
  mkdir(dir_.file("qen_manualPS42").c_str(), 0700);
  testsupport::ProcessResult r = run({"42", "alice", "t", "1", "manualduplex"}, job_);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, tmpAt() + tmpAt() + "ERROR: Unable to create necessary file.\n" +
                       "ERROR: Fatal error in manual booklet!\n");

  // A job id that is not a number never becomes part of a file name.
  r = run({"../4", "alice", "t", "1", "manualduplex"}, job_);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  // There is no message about creating a file, in contrast to the run above: the job id is refused
  // before any file is tried.
  EXPECT_EQ(r.err, tmpAt() + tmpAt() + "ERROR: Fatal error in manual booklet!\n");
}

TEST_F(PsfinisherTest, FalseSwitchesMakeAnOrdinaryJob) {
  writeFile(dir_.file("info"), "PAGE_COUNT=12\r\n");
  testsupport::ProcessResult r =
      run({"42", "alice", "t", "1",
           "QNBookletFold=False QNBookletCoverPage=False nomanualduplex "
           "com.apple.print.PrintSettings.PMCopies..n.=3 QNBookletPageCountFilename=" +
               dir_.file("info")},
          job_);
  EXPECT_EQ(r.exitCode, 0);
  // Neither mode commands nor a copies line appear. Three copies alone add none, as the header
  // writes only a count of 1 itself and the insert belongs to the booklet.
  EXPECT_EQ(r.out, headerStart() + "@PJL ENTER LANGUAGE = POSTSCRIPT\n" + rewritten_ + kTrailer);
}

TEST_F(PsfinisherTest, BookletTakesCopiesAndPageCountsFromItsOptions) {
  enableTrace(1);
  writeFile(dir_.file("info"), "PAGE_COUNT=12\r\nMDUPLX_BLANK_PAGE=5\r\nMDUPLX_INSTR_PAGE=3");
  const std::string options =
      "QNBookletFold=True number-up=2 com.apple.print.PrintSettings.PMCopies..n.=3 "
      "QNBookletPageCountFilename=" +
      dir_.file("info");
  testsupport::ProcessResult r = run({"7", "alice", "t", "1", options}, job_);
  EXPECT_EQ(r.exitCode, 0);
  // The copies line stands right before the switch to PostScript.
  EXPECT_EQ(r.out, headerStart() + "@PJL SET COPIES = 3\n@PJL ENTER LANGUAGE = POSTSCRIPT\n" +
                       rewritten_ + kTrailer);
  expectRenders(r.out);
  const std::string trace = readFile(dir_.file("trace.log"));
  EXPECT_NE(trace.find("Job is Booklet"), std::string::npos);
  // With two pages on a sheet side the numbers are halved and rounded up: 12 pages become 6,
  // instruction page 3 becomes 2 and blank page 5 becomes 3.
  EXPECT_NE(trace.find("number-up 2 pages 6 instruction page 2 blank page 3"), std::string::npos);

  // Something is held: no copies line.
  r = run({"7", "alice", "t", "1", options + " PrintTo=JRPrinter"}, job_);
  // JRPrinter adds no hold lines, yet the presence of PrintTo is enough to leave the copies line
  // out.
  EXPECT_EQ(r.out, headerStart() + "@PJL ENTER LANGUAGE = POSTSCRIPT\n" + rewritten_ + kTrailer);
}

TEST_F(PsfinisherTest, BookletCoverMediaStandsOnThePageBeforeTheLastAndRenders) {
  // With two pages in all, the page before the last is page 1.
  writeFile(dir_.file("info"), "PAGE_COUNT=2\r\n");
  testsupport::ProcessResult r =
      run({"7", "alice", "t", "1",
           "QNBookletFold=True QNBookletCoverPage=True QNBookletCoverSource=Tray3 "
           "QNBookletCoverType=Heavy QNBookletPageCountFilename=" +
               dir_.file("info")},
          job_);
  EXPECT_EQ(r.exitCode, 0);
  // Tray3 becomes media position 3, and the type is passed on as a PostScript string. The block
  // runs under stopped, and cleartomark clears the stack down to the mark, so a device that
  // refuses the request does not end the job.
  const std::string cover =
      "%%Page: 1 1\n[{\n<< /DeferredMediaSelection true /ManualFeed false /MediaPosition 3 "
      "/MediaType (Heavy) >> setpagedevice\n} stopped cleartomark\n";
  EXPECT_EQ(r.out, headerStart() + "@PJL ENTER LANGUAGE = POSTSCRIPT\n" +
                       replaceFirst(rewritten_, "%%Page: 1 1\n", cover) + kTrailer);
  expectRenders(r.out);
  EXPECT_EQ(testsupport::gsPageCount(testsupport::stripPjl(r.out)), 2);
}

TEST_F(PsfinisherTest, PageInfoFifoIsNotRead) {
  enableTrace(1);
  // Nobody writes to this FIFO, so opening it for reading in the usual way would block until the
  // timeout.
  ASSERT_EQ(mkfifo(dir_.file("info").c_str(), 0600), 0);
  testsupport::ProcessResult r =
      run({"7", "alice", "t", "1",
           "QNBookletFold number-up=2 QNBookletPageCountFilename=" + dir_.file("info")},
          job_);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0);
  // The count stays 0 and the instruction page 1, the values used when there is no page
  // information.
  EXPECT_NE(readFile(dir_.file("trace.log")).find("number-up 2 pages 0 instruction page 1"),
            std::string::npos);
}

TEST_F(PsfinisherTest, UserNameIsDecodedFromMacRoman) {
  // 0x9F is u with diaeresis in MacRoman.
  testsupport::ProcessResult r = run({"7", "J\x9Frg", "t", "1", ""}, job_);
  EXPECT_EQ(r.exitCode, 0);
  // Only the beginning is compared, because the user name appears in the lines that headerStart
  // covers. The single byte has become the two bytes C3 BC.
  EXPECT_EQ(r.out.substr(0, headerStart("", "J\xC3\xBCrg").size()), headerStart("", "J\xC3\xBCrg"));
}

TEST_F(PsfinisherTest, NamesTypedInUtf8ReachThePrinterAsTheyAre) {
  // "Jörg" in UTF-8; the same bytes with a MacRoman 0x8A (a with diaeresis)
  // after them are no UTF-8 and are read as MacRoman, byte by byte.
  const std::string utf8 = "J\xC3\xB6rg";
  testsupport::ProcessResult r = run({"7", utf8, "t", "1", "JRUSERNAME=" + utf8}, job_);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out.substr(0, headerStart("", utf8).size()), headerStart("", utf8));
  r = run({"7", "alice", "t", "1", "JRUSERNAME=" + utf8 + "\x8A"}, job_);
  // One wrong byte makes the whole value MacRoman: C3 becomes the square root sign, B6 the partial
  // differential sign and 8A the a with diaeresis, each then written in UTF-8.
  EXPECT_NE(r.out.find("@PJL SET USERNAME = \"J\xE2\x88\x9A\xE2\x88\x82rg\xC3\xA4\"\n"),
            std::string::npos);
}

TEST_F(PsfinisherTest, DocumentCannotEndOrStartAPjlJob) {
  // The sequence begins a line, stands inside one, is cut by the 1024-byte
  // line end, and stands in a line with a NUL byte: all in comments, so
  // the PostScript stays what it was.
  const std::string pjl = kUEL + "@PJL SET HOLD = OFF\n";
  // The percent sign and 1019 letters fill 1020 bytes, so the line limit of 1024 falls after the
  // fourth of the sequence's nine bytes. It is found only if the search carries on from one line
  // to the next. The length 4 is given because of the NUL.
  const std::string lines =
      pjl + "% x " + pjl + "%" + std::string(1019, 'c') + pjl + std::string("% \0 ", 4) + pjl;
  const std::string job = replaceFirst(job_, "%%EndProlog\n", "%%EndProlog\n" + lines);
  // Runs the job directly and through the intermediate file, since both ways must remove the
  // sequences.
  for (const char* options : {"", "manualduplex"}) {
    testsupport::ProcessResult r = run({"7", "alice", "t", "1", options}, job);
    EXPECT_EQ(r.exitCode, 0) << options;
    // Offsets from the end do not depend on the length of the job: the trailer starts with two
    // sequences in a row and closes with the third.
    const size_t end = r.out.size();
    // Ours only: the job's start and the trailer's three.
    EXPECT_EQ(uelOffsets(r.out),
              (std::vector<size_t>{0, end - kTrailer.size(), end - kTrailer.size() + kUEL.size(),
                                   end - kUEL.size()}))
        << options;
    // The one job start stands right behind the first exit sequence.
    EXPECT_EQ(r.out.find("@PJL JOB"), kUEL.size()) << options;
    EXPECT_EQ(r.out.find("@PJL JOB", kUEL.size() + 1), std::string::npos) << options;
    expectRenders(r.out);
  }
}

TEST_F(PsfinisherTest, FolderAsTheJobCannotBeRead) {
  for (const char* options : {"", "manualduplex"}) {
    // A folder exists, but its content cannot be read as a file. This has to be noticed before the
    // header goes out, because the output must stay empty.
    testsupport::ProcessResult r = run({"7", "alice", "t", "1", options, dir_.path()});
    EXPECT_EQ(r.exitCode, 1) << options;
    EXPECT_EQ(r.out, "") << options;
    EXPECT_EQ(r.err, tmpAt() + "ERROR: Cannot read the print job.\n") << options;
  }
}

TEST_F(PsfinisherTest, ReadErrorPartWayIsReportedAndExitsOne) {
  const std::vector<std::string> args = {"7", "alice", "t", "1"};
  int fd = resetAfter(job_);
  ASSERT_GE(fd, 0);
  std::vector<std::string> plain = args;
  plain.push_back("");
  // The shell makes the inherited socket standard input. psfinisher gets the whole job from it and
  // then a read error where the end of the input would be.
  testsupport::ProcessResult r = runShell(plain, "<&" + std::to_string(fd));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, tmpAt() + tmpAt() + "ERROR: Cannot read the print job.\n");
  // What was read went out, and the PJL job is ended.
  EXPECT_EQ(r.out, headerStart() + "@PJL ENTER LANGUAGE = POSTSCRIPT\n" + rewritten_ + kTrailer);
  close(fd);

  // Before the manual-duplex pass is done nothing is written.
  fd = resetAfter(job_);
  ASSERT_GE(fd, 0);
  // A second socket is used because the first run has already taken the bytes from the other one.
  std::vector<std::string> manual = args;
  manual.push_back("manualduplex");
  r = runShell(manual, "<&" + std::to_string(fd));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, tmpAt() + tmpAt() + "ERROR: Cannot read the print job.\n");
  EXPECT_FALSE(fileExists(dir_.file("qen_manualPS7")));
  close(fd);
}

TEST_F(PsfinisherTest, FailedWriteOfThePrinterDataExitsOne) {
  for (const char* options : {"", "manualduplex"}) {
    // Every write to /dev/full fails for lack of space. With buffered output this may show only
    // when the buffer is flushed, so the result of the flush counts too.
    testsupport::ProcessResult r = runShell({"7", "alice", "t", "1", options}, ">/dev/full", job_);
    EXPECT_EQ(r.exitCode, 1) << options;
    EXPECT_EQ(r.err, tmpAt() + tmpAt() + "ERROR: unable to write print data.\n") << options;
    EXPECT_FALSE(fileExists(dir_.file("qen_manualPS7"))) << options;
  }
  // A reader that has gone is a failed write too, not a signal.
  int gone[2];
  ASSERT_EQ(pipe(gone), 0);
  // With the reading end closed, writing to the pipe gives an error and, by default, a signal that
  // ends the process. The expected exit code and message need that signal to have no effect.
  close(gone[0]);
  testsupport::ProcessResult r =
      runShell({"7", "alice", "t", "1", ""}, ">&" + std::to_string(gone[1]), job_);
  close(gone[1]);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, tmpAt() + tmpAt() + "ERROR: unable to write print data.\n");
}

}  // namespace
