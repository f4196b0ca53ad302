// The PDF filter's wiring, with stand-ins for renderer, pdftops and
// psfinisher that record what they were given: who runs, with which
// arguments, what reaches standard output, and that the run leaves nothing
// in the temporary folder. The real programs run in tests/e2e.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "support/Files.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using testsupport::readFile;
using testsupport::writeFile;

class MonoPdfChainTest : public ::testing::Test {
 protected:
  MonoPdfChainTest() {
    std::filesystem::create_directories(dir.file("bin/filter"));
    std::filesystem::create_directories(dir.file("tmp"));
    // renderer: writes its arguments, the imposed PDF and the page count.
    writeFile(
        dir.file("bin/renderer"),
        "#!/bin/sh\n"
        "echo \"$@\" > " +
            dir.file("renderer.args") +
            "\n"
            "echo noise from renderer\n"
            "for a; do case $a in output=*) out=${a#output=};; tmpfile=*) info=${a#tmpfile=};;"
            " esac; done\n"
            "[ -n \"$RENDERER_FAILS\" ] && exit 0\n"
            "echo imposed > \"$out\"\nprintf PAGE_COUNT=8 >> \"$info\"\n",
        0755);
    writeFile(dir.file("bin/filter/pdftops"),
              "#!/bin/sh\necho \"pdftops $1|$2|$3|$4|$5\"\ncat \"$6\"\n", 0755);
    writeFile(dir.file("bin/filter/psfinisher"),
              "#!/bin/sh\n"
              "echo \"psfinisher $#|$1|$2|$3|$4|$5\"\n"
              "cat\n"
              // The last one counts, as in cupsParseOptions.
              "for a in $5; do case $a in QNBookletPageCountFilename=*)"
              " f=${a#QNBookletPageCountFilename=};; esac; done\n"
              "if [ -f \"$f\" ]; then cat \"$f\"; echo; fi\n",
              0755);
  }

  testsupport::ProcessResult run(std::vector<std::string> args, const std::string& input = "",
                                 std::map<std::string, std::string> env = {}) {
    testsupport::ProcessSpec spec;
    spec.argv = {MONOPDFFILTER_PATH};
    spec.argv.insert(spec.argv.end(), args.begin(), args.end());
    spec.env = testsupport::filterEnv(dir.file("tmp"), std::move(env));
    spec.env["CUPS_SERVERBIN"] = dir.file("bin");
    spec.env["MONOPDFFILTER_TEST_RENDERER"] = dir.file("bin/renderer");
    spec.stdinData = input;
    return testsupport::runProcess(spec);
  }

  std::set<std::string> leftInTmp() const {
    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.file("tmp")))
      left.insert(e.path().filename().string());
    return left;
  }

  testsupport::TempDir dir;
};

TEST_F(MonoPdfChainTest, ANormalJobGoesToPdftopsAndPsfinisherUntouched) {
  writeFile(dir.file("job.pdf"), "the job\n");
  auto r = run({"7", "alice", "Title", "2", "QNBookletFold=False media=A4", dir.file("job.pdf")});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_FALSE(testsupport::fileExists(dir.file("renderer.args")));
  // psfinisher gets the job's options, written again as cupsParseOptions
  // reads them, and the run's own page-info file, which nothing wrote.
  const std::string first =
      "psfinisher 5|7|alice|Title|2|media=A4 QNBookletFold=False "
      "QNBookletPageCountFilename=" +
      dir.file("tmp") + "/monopdffilter-";
  EXPECT_EQ(r.out.rfind(first, 0), 0u) << r.out;
  EXPECT_NE(r.out.find("\npdftops 7|alice|Title|2|QNBookletFold=False media=A4\nthe job\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(leftInTmp(), std::set<std::string>());
}

TEST_F(MonoPdfChainTest, ABookletIsImposedAndItsPageCountHandedOn) {
  const std::string options =
      "QNBookletFold=True QNBookletCoverPage=True QNOutsideFrontCover=True "
      "QNInsideFrontCover=False QNInsideBackCover=False QNOutsideBackCover=True "
      "QenBookletSheetsPerBundle=2 QNBookletPageCountFilename=/etc/passwd";
  // From standard input, as the print system hands a job to its first
  // filter.
  auto r = run({"9", "bob", "t", "1", options}, "%PDF-1.4 job\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::string args = readFile(dir.file("renderer.args"));
  EXPECT_NE(args.find(" booklet=true cover=ynny signature=2\n"), std::string::npos) << args;
  EXPECT_EQ(args.rfind("input=" + dir.file("tmp") + "/monopdffilter-", 0), 0u) << args;
  // renderer's standard output is no printer data; the imposed PDF and the
  // page count of this run reach psfinisher, not the job's file name.
  EXPECT_EQ(r.out.find("noise from renderer"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nimposed\nPAGE_COUNT=8\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("root:"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("noise from renderer"), std::string::npos) << r.err;
  EXPECT_EQ(leftInTmp(), std::set<std::string>());
}

TEST_F(MonoPdfChainTest, FailuresAreReportedAndLeaveNothingBehind) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    const char* message;
  } cases[] = {
      {"usage", {"1", "u", "t", "1"}, {}, "ERROR: monopdffilter job-id user title copies"},
      {"renderer without output",
       {"1", "u", "t", "1", "QNBookletFold=True", dir.file("job.pdf")},
       {{"RENDERER_FAILS", "1"}},
       "ERROR: monopdffilter: renderer wrote no PDF"},
  };
  writeFile(dir.file("job.pdf"), "the job\n");
  for (const auto& c : cases) {
    auto r = run(c.args, "", c.env);
    EXPECT_EQ(r.exitCode, 1) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << "\n" << r.err;
    EXPECT_EQ(leftInTmp(), std::set<std::string>()) << c.what;
  }
  // A finisher that fails fails the job.
  writeFile(dir.file("bin/filter/psfinisher"), "#!/bin/sh\ncat > /dev/null\nexit 1\n", 0755);
  auto r = run({"1", "u", "t", "1", "", dir.file("job.pdf")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("ERROR: monopdffilter: psfinisher failed"), std::string::npos) << r.err;
}

}  // namespace
