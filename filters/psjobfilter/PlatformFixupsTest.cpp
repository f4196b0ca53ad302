// The platform filters' fix-ups, rule by rule on the lines they match, and
// the synthetic pictwpstops and cgpdftops jobs, which render before and
// after the filter.
#include <cups/ppd.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/JobOptions.h"
#include "common/SystemVersion.h"
#include "psjobfilter/FilterTestSupport.h"
#include "psjobfilter/PlatformFixups.h"
#include "psjobfilter/SpoolFile.h"
#include "support/Files.h"
#include "support/Ghostscript.h"
#include "support/TempDir.h"

namespace {

using psjobtest::CapturedOutput;
using psjobtest::FilterJob;
using psjobtest::JobSetup;
using psjobtest::readFixture;

using Rule = std::function<void(stLine*, stLineState*)>;

// What reaches the output when each line goes through the rule: what the
// rule writes, then the line when it is kept. The line pass's own page
// flags are kept as it keeps them.
std::string throughRule(const std::vector<std::string>& lines, const Rule& rule) {
  // A rule may write to the spool stream, so the global is pointed at the capture for the length
  // of the call, and text written for a spooled job is collected too. The saved stream goes back
  // at the end.
  CapturedOutput out;
  PsWriter* spool = gpSpoolFileA;
  gpSpoolFileA = out.stream();
  // One state serves all the lines of a call, so a flag set by an early line reaches the later
  // ones. The next call starts afresh.
  stLineState state;
  vInitLineState(&state);
  std::string result;
  for (const std::string& text : lines) {
    // Each line gets a full-size buffer because a rule may put a longer text in its place. The
    // vector starts as zeros, which ends the text for rules that read it with sscanf; copy() adds
    // no NUL itself.
    std::vector<char> buffer(kLineBufferSize);
    text.copy(buffer.data(), text.size());
    stLine line = stMakeLine(buffer.data(), text.size(), buffer.size());
    // A rule drops a line by clearing this flag, so it is raised for each line. Otherwise one
    // dropped line would take all the following ones with it.
    state.bWriteLine = true;
    rule(&line, &state);
    // Text the rule wrote goes in front of the line, the order it would have in a real job.
    result += out.take();
    if (state.bWriteLine) result.append(line.text, line.length);
    // The page flags change only after the rule has run, so on a "%%Page:" line the rule still
    // sees the state left by the lines before it.
    if (bLineHas(line, "%%Page:")) state.bPageSeen = true;
    if (bLineHas(line, "%%BeginPageSetup")) state.bAfterSave = state.bPageSeen = false;
  }
  gpSpoolFileA = spool;
  return result;
}

stJobValues spooled(int nupFaces = 2, int borderType = 0) {
  stJobValues job;
  job.spooling = true;
  job.nupFaces = nupFaces;
  job.borderType = borderType;
  return job;
}

// The job is copied into the rule, so a temporary such as spooled() may be passed. The options are
// held only as a pointer and must outlive the rule.
Rule cgpdftops(const stJobValues& job, int numOptions = 0, cups_option_t* options = nullptr) {
  return [job, numOptions, options](stLine* line, stLineState* state) {
    vSupportedMainNupAndRotate180Cgpdftops(line, nullptr, numOptions, options, job, state);
  };
}

TEST(CgpdftopsFixups, SpooledSheetEndVanishesAndThePageBodyStays) {
  // After "ep" and "end", everything from gsave through ESPshowpage goes, while the two lines
  // themselves and the page trailer stay.
  EXPECT_EQ(
      throughRule({"(body) tx\n", "ep\n", "end\n", "gsave\n", "595.0 0.0 translate 90 rotate\n",
                   "ESPwl\n", "grestore\n", "ESPshowpage\n", "%%PageTrailer\n"},
                  cgpdftops(spooled())),
      "(body) tx\nep\nend\n%%PageTrailer\n");
  // An "ep" line ending in CR LF is four bytes: not the page end.
  const std::vector<std::string> crlf = {"ep\r\n", "end\n", "gsave\n", "1 2 translate\n",
                                         "ESPshowpage\n"};
  // With the page end not recognised, the gsave after it does not open a sheet end, so even
  // ESPshowpage is kept.
  EXPECT_EQ(throughRule(crlf, cgpdftops(spooled())),
            "ep\r\nend\ngsave\n1 2 translate\nESPshowpage\n");
}

TEST(CgpdftopsFixups, PlacementOfEachPageOnASheetIsTakenOutAndItGetsAPageComment) {
  // The first page has its own comment and loses only its save, translate and clip lines. The
  // second starts at the restore without one, and loses the restore and both placement lines as
  // well.
  const std::vector<std::string> sheet = {"%%Page: 1 1\n",
                                          "userdict/ESPsave save put\n",
                                          "12.0 12.0 translate\n",
                                          "0.0 0.0 595.0 842.0 ESPrc\n",
                                          "%%BeginPageSetup\n",
                                          "(one) tx\n",
                                          "ep\n",
                                          "end\n",
                                          "userdict /ESPsave get restore\n",
                                          "userdict/ESPsave save put\n",
                                          "12.0 12.0 translate\n",
                                          "411.8 0.0 translate 0.678 0.678 scale\n",
                                          "0.0 0.0 595.0 842.0 ESPrc\n",
                                          "(two) tx\n"};
  // The "n" in the added comment is a literal letter, not a page number. The second case shows
  // that the comment cannot be written at the restore line already, since the page's own "%%Page:"
  // may still follow.
  EXPECT_EQ(throughRule(sheet, cgpdftops(spooled())),
            "%%Page: 1 1\n%%BeginPageSetup\n(one) tx\nep\nend\n%%Page: n \n(two) tx\n");
  // A page with a comment of its own gets none added.
  EXPECT_EQ(throughRule({"ep\n", "end\n", "userdict /ESPsave get restore\n", "%%Page: 2 2\n",
                         "userdict/ESPsave save put\n", "(two) tx\n"},
                        cgpdftops(spooled())),
            "ep\nend\n%%Page: 2 2\n(two) tx\n");
}

// ESPrs alone does not mark a creator's border: the one after the setlinewidth line goes, the one
// after grestore stays.
TEST(CgpdftopsFixups, CreatorsBordersVanish) {
  EXPECT_EQ(throughRule({"gsave\n", "0.74 setlinewidth 0 setgray newpath\n",
                         "3.30 3.30 588.40 835.40 ESPrs\n", "grestore\n", "1 1 2 2 ESPrs\n"},
                        cgpdftops(spooled())),
            "gsave\ngrestore\n1 1 2 2 ESPrs\n");
  // 1-up with a border: the creator's sheet eject goes too.
  EXPECT_EQ(throughRule({"ESPshowpage\n"}, cgpdftops(spooled(1, 3))), "");
  // Only the border type differs from the job above. Without a border the creator's eject is still
  // needed to end the sheet.
  EXPECT_EQ(throughRule({"ESPshowpage\n"}, cgpdftops(spooled(1, 0))), "ESPshowpage\n");
}

// The rule ignores both job and state, so default job values do. The scale passes from one line to
// the next through the global xScale.
Rule inset() {
  return [](stLine* line, stLineState* state) {
    vSupportedMainBorderInset(line, stJobValues(), state);
  };
}

TEST(BorderInset, MovesTheBorderOneDeviceUnitInward) {
  // At scale 2 one device unit is 1 / 2 = 0.5, so 10 10 200 300 becomes 10.5 10.5 199 299. The
  // rectangle of width 0 is left alone. Rewritten lines end in CR LF whatever ending they had.
  vResetFilterGlobals();
  EXPECT_EQ(throughRule({"0 0 translate 2 2 scale\n", "10 10 200 300 ESPrs\n", "5 5 0 300 ESPrs\n",
                         "1 1 4 4 ESPrs\r\n"},
                        inset()),
            "0 0 translate 2 2 scale\n10.50 10.50 199.00 299.00 ESPrs\r\n5 5 0 300 ESPrs\n"
            "1.50 1.50 3.00 3.00 ESPrs\r\n");
  EXPECT_FLOAT_EQ(xScale, 2.0f);
  // A scale of 0 leaves the rectangle as it is, never one PostScript
  // cannot read.
  EXPECT_EQ(throughRule({"0 0 translate 0 0 scale\n", "10 10 200 300 ESPrs\n"}, inset()),
            "0 0 translate 0 0 scale\n10 10 200 300 ESPrs\n");
  // The last job left xScale at 0, which would switch the inset off for a later test that sets no
  // scale of its own.
  vResetFilterGlobals();
}

Rule pictwpstops(const stJobValues& job) {
  return [job](stLine* line, stLineState* state) {
    vSupportedMainNupAndRotate180Pictwpstops(line, nullptr, 0, nullptr, job, state);
  };
}

TEST(PictwpstopsFixups, FirstPageMatrixIsTurnedBy180Degrees) {
  // Only the matched prefix changes and the numbers after it stay; text in front, such as "save ",
  // is lost. The last matrix matches no prefix, yet it counts as the first one, so the line after
  // it is not turned either.
  const struct {
    const char* line;
    const char* out;
  } cases[] = {
      {"/mT[1 0 0 -1 0 842]def\n", "/mT[-1 0 0 1 0 842]def\n"},
      {"/mT[-1 0 0 1 595 0]def\n", "/mT[1 0 0 -1 595 0]def\n"},
      {"save /mT[1 0 0 1 0 0]def\n", "/mT[-1 0 0 -1 0 0]def\n"},
      {"/mT[-1 0 0 -1 595 842]def\n", "/mT[1 0 0 1 595 842]def\n"},
      {"/mT[2 0 0 2 0 0]def\n", "/mT[2 0 0 2 0 0]def\n"},
  };
  // The job must stay unspooled: for a spooled one the rule returns before it looks at the matrix.
  stJobValues job;
  job.rotate180 = true;
  for (const auto& c : cases) {
    // Only the first matrix line is turned.
    EXPECT_EQ(throughRule({c.line, "/mT[1 0 0 1 0 0]def\n"}, pictwpstops(job)),
              std::string(c.out) + "/mT[1 0 0 1 0 0]def\n")
        << c.line;
  }
  job.rotate180 = false;
  EXPECT_EQ(throughRule({"/mT[1 0 0 1 0 0]def\n"}, pictwpstops(job)), "/mT[1 0 0 1 0 0]def\n");
}

TEST(PictwpstopsFixups, SpooledJobLosesTheCreatorsNupProcedures) {
  // The definition of startNup goes because it lies inside the procedure file, the later call
  // because it has both /framewidth and startNup. The trailer arms the removal of a single
  // finalpage, so the second one stays.
  EXPECT_EQ(throughRule({"%%BeginFile: lw8_nup-2.ps\n", "/startNup { pop } def\n", "%%EndFile\n",
                         "/x 1 def\n", "/framewidth 0 def 2 startNup\n", "%%Trailer\n",
                         "finalpage\n", "finalpage\n", "%%EOF\n"},
                        pictwpstops(spooled())),
            "/x 1 def\n%%Trailer\nfinalpage\n%%EOF\n");
}

TEST(ShowpageAndTitle, PagesAtEndDoesNotCountAsThePagesComment) {
  stJobValues job;
  // Any non-zero booklet and border type together switch these rules on; the particular numbers do
  // not matter here.
  job.booklet = 2;
  job.borderType = 1;
  Rule rule = [&job](stLine* line, stLineState* state) {
    vSupportedMainShowpageAndTitle(*line, job, state);
  };
  const std::string restore = "userdict/showpage/ESPshowpage load put\n";
  // The "showpage{}put" line goes whether or not a page count was seen, but the restoring line
  // goes only after a real count.
  EXPECT_EQ(throughRule({"%%Pages: (atend)\n", restore, "userdict/showpage{}put\n"}, rule),
            "%%Pages: (atend)\n" + restore);
  EXPECT_EQ(throughRule({"%%Pages: 2\n", restore}, rule), "%%Pages: 2\n");
}

// The placement depends on process-wide settings, so the fixture sets up the system version and
// the PPD, and takes both back after each test.
class Rotate180Placement : public ::testing::Test {
 protected:
  void SetUp() override {
    vResetFilterGlobals();
    testsupport::writeFile(dir_.file("v.plist"),
                           "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>ProductVersion"
                           "</key><string>10.4.11</string></dict></plist>\n");
    vSetSystemVersionSource(dir_.file("v.plist"));
    ppd_ = ppdOpenFile(psjobtest::fixture("M7.ppd").c_str());
    // A failure here ends SetUp and skips the test body, but TearDown still runs, which is why it
    // checks ppd_ before closing.
    ASSERT_NE(ppd_, nullptr);
    ppdMarkDefaults(ppd_);
    gPpdFileT = ppd_;
  }
  void TearDown() override {
    // The global only borrows the PPD, so it is cleared before the file is closed and never points
    // at freed memory.
    gPpdFileT = nullptr;
    if (ppd_) ppdClose(ppd_);
    // No test writes this file, so the 10.4.11 set above does not carry over.
    vSetSystemVersionSource(dir_.file("absent.plist"));
  }

  std::string place(const psjobtest::Options& options, int pageCount, const std::string& line) {
    stJobValues job;
    job.below1050 = job.layoutNup = job.rotate180 = true;
    // The faces are counted from the same options the rule receives, so the two cannot disagree
    // about the layout.
    job.nupFaces = iGetNupFaces(options.n(), options.opts());
    gPageCount = pageCount;
    // The save line stands in for the start of a page. In this unspooled job it is kept, unlike in
    // the spooled ones.
    return throughRule({"userdict/ESPsave save put\n", line},
                       cgpdftops(job, options.n(), options.opts()));
  }

  testsupport::TempDir dir_;
  ppd_file_t* ppd_ = nullptr;
};

TEST_F(Rotate180Placement, ReplacesTheCreatorsPlacementLine) {
  psjobtest::Options fourUp{{"com.apple.print.PrintSettings.PMLayoutRows..n.", "2"},
                            {"com.apple.print.PrintSettings.PMLayoutColumns..n.", "2"}};
  // The position is the page count modulo the faces: 2 % 4 = 2 and 4 % 4 = 0. The offsets are a
  // 595 by 842 page times the scale: 595 * 0.5 = 297.5 and 842 * 0.5 = 421, then 595 * 0.48 =
  // 285.6. "myscale" is not a number, so the layout's own scale is used there.
  const std::string save = "userdict/ESPsave save put\n";
  // The second page of a sheet: position 2, column 2, row 2 of the turned
  // table, at the creator's own scale.
  EXPECT_EQ(place(fourUp, 2, "1 2 translate 0.5 0.5 scale\n"),
            save + "297.5 421.0 translate 0.500 0.500 scale\n");
  // The fourth: position 0, column 2, row 1, at the scale of 4-up.
  EXPECT_EQ(place(fourUp, 4, "1 2 translate myscale\n"),
            save + "285.6 0.0 translate 0.480 0.480 scale\n");
  // Three pages a sheet have no table: the line goes, nothing replaces it.
  psjobtest::Options threeUp{{"com.apple.print.PrintSettings.PMLayoutRows..n.", "1"},
                             {"com.apple.print.PrintSettings.PMLayoutColumns..n.", "3"}};
  EXPECT_EQ(place(threeUp, 1, "1 2 translate 0.5 0.5 scale\n"), save);
}

TEST(SyntheticCreatorJobs, RenderBeforeAndAfterTheFilter) {
  // The sheet counts include the cover pages: the pictwpstops job gives 2 sheets alone and 3 with
  // a back cover.
  const struct {
    const char* fixture;
    const char* options;
    const char* version;
    int sheets;
  } cases[] = {
      {"creators/cgpdftops-nup.ps",
       "com.apple.print.PrintSettings.PMLayoutRows..n.=1 "
       "com.apple.print.PrintSettings.PMLayoutColumns..n.=2 FrontCoverPage=True "
       "FrontCoverOption=BlankPrinter",
       "", 3},
      {"creators/cgpdftops-nup.ps",
       "FrontCoverPage=True FrontCoverOption=BlankPrinter "
       "com.apple.print.PrintSettings.PMBorder..b.=true "
       "com.apple.print.PrintSettings.PMBorderType..n.=4",
       "", 4},
      {"creators/cgpdftops-nup.ps",
       "com.apple.print.PrintSettings.PMLayoutNUp..b.=true Rotate180=True "
       "com.apple.print.PrintSettings.PMLayoutRows..n.=1 "
       "com.apple.print.PrintSettings.PMLayoutColumns..n.=2",
       "10.4.11", 2},
      {"creators/pictwpstops-nup.ps",
       "com.apple.print.PrintSettings.PMLayoutNUp..b.=true BackCoverPage=True "
       "BackCoverOption=BlankPrinter",
       "10.4.11", 3},
      {"creators/pictwpstops-nup.ps",
       "com.apple.print.PrintSettings.PMLayoutNUp..b.=true Rotate180=True", "10.4.11", 2},
  };
  for (const auto& c : cases) {
    std::string input = readFixture(c.fixture);
    std::string why;
    // The input is rendered first, so a broken fixture is not mistaken for a fault of the filter.
    EXPECT_TRUE(testsupport::rendersInGhostscript(input, &why)) << c.fixture << why;
    FilterJob job;
    psjobtest::JobRun r = job.run(input, JobSetup().opts(c.options).version(c.version));
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(psjobtest::renders(r.out, &why)) << c.options << "\n" << why;
    // Output that renders could still have lost or gained a page, so the pages are counted as
    // well.
    EXPECT_EQ(testsupport::gsPageCount(r.out), c.sheets) << c.options;
  }
}

}  // namespace
