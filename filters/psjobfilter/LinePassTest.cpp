// The line pass over whole jobs: what passes unchanged, what the filter
// adds (PJL wrapper, end of job) and what it takes out (held page setup,
// the job's own JOB line, a final Ctrl-D), for the 10.5.0-and-later rules
// and the older ones.
#include <gtest/gtest.h>

#include <string>

#include "common/PsStream.h"
#include "psjobfilter/FilterGlobals.h"
#include "psjobfilter/FilterTestSupport.h"
#include "support/Files.h"

namespace {

using psjobtest::FilterJob;
using psjobtest::JobSetup;
using psjobtest::readFixture;
using psjobtest::renders;
using psjobtest::withoutPageSetupLines;
using psjobtest::withPclOrientation;

const std::string kUel = "\x1b%-12345X";
const std::string kWrapperHead = kUel + "@PJL JOB\n@PJL ENTER LANGUAGE = POSTSCRIPT\n";
const std::string kTwoUp =
    "com.apple.print.PrintSettings.PMLayoutRows..n.=1 "
    "com.apple.print.PrintSettings.PMLayoutColumns..n.=2";

std::string run(const std::string& input, const JobSetup& setup = {}) {
  FilterJob job;
  psjobtest::JobRun r = job.run(input, setup);
  EXPECT_EQ(r.status, 0);
  std::string why;
  EXPECT_TRUE(r.out.empty() || renders(r.out, &why)) << why;
  return r.out;
}

// pstops ends its job with a Ctrl-D after "%%EOF".
std::string withoutFinalCtrlD(const std::string& job) {
  EXPECT_EQ(job.substr(job.size() - 7), "%%EOF\n\x04");
  return job.substr(0, job.size() - 1);
}

TEST(LinePass, PstopsJobLosesOnlyItsHeldPageSetupAndFinalCtrlD) {
  std::string input = readFixture("pstops/three-pages-1up.ps");
  std::string out = run(input);
  EXPECT_EQ(out, withPclOrientation(withoutFinalCtrlD(withoutPageSetupLines(input))));
  // The feature blocks pass whole without customisation tables.
  EXPECT_NE(out.find("%%BeginFeature: *Duplex DuplexNoTumble\n<</Duplex true /Tumble false>>"
                     "setpagedevice\n%%EndFeature\n"),
            std::string::npos);
  EXPECT_EQ(gFilterType, 0);
}

TEST(LinePass, ImageDataHoldingTheMarksPassesAndCommentsStillCount) {
  // ASCII85 text holds "%%", "@P" and "_m" now and then (here in strings,
  // so the job still runs); the page setups around it are still held back.
  const std::string data =
      "(J/Lo`o5X$5%%3`.S\"iM5@Po,7H3?_mGJ) pop\n(%%q4URC@a[q.ZqQd>_m) pop\n"
      "(@PJ%H4g'Ll,i'-gHITP) pop\n";
  std::string input = readFixture("pstops/three-pages-1up.ps");
  const size_t page = input.find("%%Page: 2 2\n");
  ASSERT_NE(page, std::string::npos);
  input.insert(page, data + data);
  std::string out = run(input);
  EXPECT_EQ(out, withPclOrientation(withoutFinalCtrlD(withoutPageSetupLines(input))));
  EXPECT_NE(out.find(data + data + "%%Page: 2 2\n"), std::string::npos);
}

// Image data holds the pairs by chance, also right beside the texts the
// pass acts on and across the input's read blocks: the held page setup
// still finds its "cg_md begin", the job's JOB NAME line still goes and
// the Ctrl-D after "%%EOF" still goes, wherever the read blocks cut.
TEST(LinePass, ChancePairsHideNoTextBesideThemOrAcrossReadBlocks) {
  const std::string chance = "% J/Lo%%q@Px_my cg_mz g_md %%x\n";  // 31 bytes
  const std::string head =
      "%!PS\n/cg_md 1 dict def\n%%Page: 1 1\n%%BeginPageSetup\n%%EndPageSetup\n";
  const std::string pageTail = "end showpage\n(x%%q @Py) pop (@PJL JOB NAME) pop\n" + chance;
  const size_t kBlock = PsStream::kBlock;
  // The "cg_md begin" line starts shift bytes before the second block; its
  // "_m" stands 8 bytes in.
  for (size_t shift = 0; shift <= 12; ++shift) {
    std::string pad;
    while (head.size() + pad.size() + chance.size() + 2 <= kBlock - shift) pad += chance;
    pad += "%" + std::string(kBlock - shift - head.size() - pad.size() - 2, 'x') + "\n";
    const std::string input = head + pad + "0 pop cg_md begin % page\n" + pageTail + "%%EOF\n\x04";
    const std::string expected = "%!PS\n/cg_md 1 dict def\n%%Page: 1 1\n%%EndPageSetup\n" + pad +
                                 "%%BeginPageSetup\ncg_md begin\nend showpage\n" + chance +
                                 "%%EOF\n";
    EXPECT_EQ(run(input), expected) << "shift " << shift;
  }
}

TEST(LinePass, NupJobKeepsItsPageSetup) {
  std::string input = readFixture("pstops/three-pages-2up.ps");
  // Two-up turns the orientation request round.
  EXPECT_EQ(run(input, JobSetup().opts(kTwoUp)), withPclOrientation(withoutFinalCtrlD(input), 1));
}

TEST(LinePass, Ps2writeJobLosesOnlyItsHeldPageSetupComments) {
  std::string input = readFixture("ps2write/three-pages.ps");
  std::string out = run(input);
  ASSERT_LT(out.size(), input.size());
  EXPECT_EQ(out, withoutPageSetupLines(input));
}

TEST(LinePass, CgpdftopsPageSetupMovesInFrontOfItsCgMdBegin) {
  std::string input = readFixture("creators/cgpdftops.ps");
  EXPECT_EQ(run(input), withPclOrientation(input));
  EXPECT_EQ(gFilterType, 1);
}

TEST(LinePass, HeldPageSetupReplacesTheWholeCgMdBeginLine) {
  std::string input =
      "%!PS\n/cg_md 1 dict def\n%%Page: 1 1\n%%BeginPageSetup\n%%EndPageSetup\n"
      "0 pop cg_md begin % page\nend showpage\n";
  EXPECT_EQ(run(input),
            "%!PS\n/cg_md 1 dict def\n%%Page: 1 1\n%%EndPageSetup\n"
            "%%BeginPageSetup\ncg_md begin\nend showpage\n");
}

TEST(LinePass, BelowTenFiveKeepsPageSetupAndCountsIt) {
  std::string input = readFixture("pstops/three-pages-1up.ps");
  // Below 10.5.0 the final Ctrl-D stays too.
  EXPECT_EQ(run(input, JobSetup().version("10.4.11")), withPclOrientation(input));
  EXPECT_EQ(gPageCount, 3);
}

TEST(LinePass, RecognisesEveryPlatformFilter) {
  struct {
    const char* file;
    int type;
  } cases[] = {
      {"creators/cgpdftops.ps", 1}, {"creators/hpgltops.ps", 2},    {"creators/imagetops.ps", 3},
      {"creators/pdftops.ps", 4},   {"creators/pictwpstops.ps", 5}, {"creators/pstops.ps", 6},
      {"creators/texttops.ps", 7},  {"ps2write/three-pages.ps", 0},
  };
  for (const auto& c : cases) {
    std::string input = readFixture(c.file);
    std::string out = run(input);
    EXPECT_EQ(gFilterType, c.type) << c.file;
    EXPECT_EQ(out, withPclOrientation(c.type == 1 ? input : withoutPageSetupLines(input)))
        << c.file;
  }
}

TEST(LinePass, OnlyTheFirstRecognisedCreatorCounts) {
  run("%!PS\n%%Creator: someone\n%%Creator: texttops\n%%Creator: pstops\n");
  EXPECT_EQ(gFilterType, 7);
}

TEST(LinePass, CustomisationFileWrapsTheJobInPjl) {
  std::string input = readFixture("creators/pstops.ps");
  std::string out = run(input, JobSetup().tables());
  EXPECT_EQ(out, kWrapperHead + withPclOrientation(withoutPageSetupLines(input)) + kUel +
                     "@PJL EOJ\n" + kUel + "\n");
}

TEST(LinePass, BelowTenFiveEndsTheJobWithEchoEoj) {
  std::string input = readFixture("creators/pstops.ps");
  std::string out = run(input, JobSetup().version("10.4.11").tables());
  EXPECT_EQ(out, kWrapperHead + withPclOrientation(input) + kUel + "@PJL EOJ\n@PJL ECHO EOJ\n");
}

TEST(LinePass, JobWithItsOwnPjlGetsABareJobLineAndNoEoj) {
  std::string input = kUel +
                      "@PJL JOB NAME = \"report\"\n@PJL SET COPIES = 1\n"
                      "@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS\nshowpage\n" +
                      kUel + "@PJL EOJ\n" + kUel + "\n";
  std::string expected = kUel +
                         "@PJL JOB\n@PJL SET COPIES = 1\n"
                         "@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS\nshowpage\n" +
                         kUel + "@PJL EOJ\n" + kUel + "\n";
  EXPECT_EQ(run(input, JobSetup().tables()), expected);
}

TEST(LinePass, WithoutCustomisationFileTheJobNameLineStillGoes) {
  std::string input = "@PJL JOB NAME = \"x\"\n%!PS\nshowpage\n";
  EXPECT_EQ(run(input), "%!PS\nshowpage\n");
  // Only the first JOB NAME line of a job goes.
  std::string twice = kUel + "@PJL JOB NAME = \"x\"\n@PJL JOB NAME = \"y\"\n" +
                      "@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS\nshowpage\n" + kUel + "\n";
  EXPECT_EQ(run(twice), kUel + "@PJL JOB\n@PJL JOB NAME = \"y\"\n" +
                            "@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS\nshowpage\n" + kUel + "\n");
}

TEST(LinePass, CustomisationFileWithoutComponentsAddsNoPjl) {
  FilterJob job;
  std::string dir = job.dir().file("model/M7/Plist");
  ASSERT_EQ(system(("mkdir -p '" + dir + "'").c_str()), 0);
  testsupport::writeFile(dir + "/FilterCustomize.plist",
                         "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                         "<key>Reserve</key><dict/></dict></plist>\n");
  std::string input = readFixture("creators/texttops.ps");
  EXPECT_EQ(job.run(input, JobSetup()).out, withPclOrientation(withoutPageSetupLines(input)));
}

std::string pjlJob(const char* name) {
  return kUel + "@PJL JOB NAME = \"" + name + "\"\n@PJL ENTER LANGUAGE = POSTSCRIPT\n" +
         "%!PS\nshowpage\n" + kUel + "@PJL EOJ\n";
}

TEST(LinePass, EachPjlJobOfTheStreamStartsAfresh) {
  std::string bare =
      kUel + "@PJL JOB\n@PJL ENTER LANGUAGE = POSTSCRIPT\n%!PS\nshowpage\n" + kUel + "@PJL EOJ\n";
  EXPECT_EQ(run(pjlJob("a") + pjlJob("b"), JobSetup().tables()), bare + bare);
  // Below 10.5.0 the stream is one job: the second JOB NAME line stays.
  std::string second = pjlJob("b");
  EXPECT_EQ(run(pjlJob("a") + second, JobSetup().version("10.4.11").tables()), bare + second);
}

TEST(LinePass, FinalCtrlDAfterEofIsDropped) {
  EXPECT_EQ(run("%!PS\nshowpage\n%%EOF\n\x04"), "%!PS\nshowpage\n%%EOF\n");
  // Not after "%%EOF", or with a line end, or below 10.5.0: kept.
  EXPECT_EQ(run("%!PS\n\x04\nshowpage\n"), "%!PS\n\x04\nshowpage\n");
  EXPECT_EQ(run("%!PS\n%%EOF\n\x04\n"), "%!PS\n%%EOF\n\x04\n");
  EXPECT_EQ(run("%!PS\n%%EOF\n\x04", JobSetup().version("10.4.11")), "%!PS\n%%EOF\n\x04");
}

TEST(LinePass, BinarySectionIsCopiedRaw) {
  std::string data("\x00\xff%%BeginPageSetup\r\n@PJL JOB NAME\n\x00\x01\n", 35);
  std::string binary = "currentfile 35 string readstring\n" + data + "pop pop\n";
  std::string head = "%!PS\n%%BeginBinary: " + std::to_string(binary.size()) + "\n";
  std::string input = head + binary + "%%EndBinary\n%%BeginPageSetup\nshowpage\n";
  EXPECT_EQ(run(input), head + binary + "%%EndBinary\nshowpage\n");
}

TEST(LinePass, LinesPassWholeWhateverTheirLengthEndOrNulBytes) {
  std::string input = "%!PS\r\n% " + std::string(5000, 'a') + "\n" + "(" + std::string(9000, 'b') +
                      ") pop\r" + std::string("(a\0b) pop\n", 10) + "%%EOF\r\n";
  EXPECT_EQ(run(input), input);
}

// A poster of a document whose creator is not known is spooled and then
// copied unchanged: the first pass's output is all there.
TEST(LinePass, SpooledJobReachesTheOutputWhole) {
  FilterJob job;
  std::string input = readFixture("pstops/three-pages-1up.ps");
  psjobtest::JobRun r = job.run(input, JobSetup().opts("Combination=2x2"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, withPclOrientation(withoutFinalCtrlD(withoutPageSetupLines(input))));
  EXPECT_TRUE(job.tempFiles().empty());
}

TEST(LinePass, BannerPageIsRecognised) {
  std::string input = readFixture("creators/banner.ps");
  EXPECT_EQ(run(input, JobSetup().opts("Combination=2x2")), input);
  EXPECT_EQ(giCupsBanner, 1);
}

TEST(LinePass, MissingPpdWritesNothing) {
  FilterJob job;
  psjobtest::JobRun r = job.run("%!PS\nshowpage\n", JobSetup().tables().noPpd());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
}

}  // namespace
