// The booklet pass: the slots through the second spool file, the sheet
// sides as Ghostscript prints them, the cover sheet's tray, the 2-up
// placement, and jobs with no pages or no spool file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>
#include <string>
#include <vector>

#include "psjobfilter/BookletPass.h"
#include "psjobfilter/FilterGlobals.h"
#include "psjobfilter/FilterTestSupport.h"
#include "psjobfilter/PostPass.h"
#include "psjobfilter/SpoolFile.h"
#include "support/Files.h"
#include "support/Ghostscript.h"
#include "support/TempDir.h"

namespace {

using psjobtest::readFixture;
using psjobtest::sheetEvents;
using testsupport::GsTextSpan;

std::string run(const std::string& fixture, const std::string& options) {
  return psjobtest::renderedOutput(readFixture(fixture), options);
}

// What Ghostscript shows in the two cells of each sheet side ("" for a
// blank cell). The cells run down the turned portrait sheet: the first in
// the upper half.
std::vector<std::vector<std::string>> sideCells(const std::string& out) {
  std::string ps = testsupport::stripPjl(out);
  std::vector<std::vector<std::string>> sides(testsupport::gsPageCount(ps),
                                              std::vector<std::string>(2));
  for (const GsTextSpan& s : testsupport::gsTextSpans(ps)) {
    if (s.page < 1 || s.page > static_cast<int>(sides.size())) continue;
    std::string& cell = sides[s.page - 1][s.top < 421 ? 0 : 1];
    cell += (cell.empty() ? "" : " ") + s.text;
  }
  return sides;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::vector<std::string> pageComments(const std::string& text) {
  std::vector<std::string> out;
  for (const std::string& line : lines(text)) {
    if (line.rfind("%%Page:", 0) == 0) out.push_back(line);
  }
  return out;
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct SideCase {
  const char* name;
  std::string options;
  std::vector<std::vector<std::string>> sides;
};

TEST(BookletPass, SidesCarryTheSlotsInPrintingOrder) {
  const std::string front1 = " FrontCoverPage=True FrontCoverOption=PrintedSingle";
  const std::string back1 = " BackCoverPage=True BackCoverOption=PrintedSingle";
  const std::vector<std::vector<std::string>> forward = {
      {"", "Page1"}, {"Page2", "Page7"}, {"Page6", "Page3"}, {"Page4", "Page5"}};
  const std::vector<std::vector<std::string>> reverse = {
      {"Page5", "Page4"}, {"Page3", "Page6"}, {"Page7", "Page2"}, {"Page1", ""}};
  const SideCase cases[] = {
      {"BookletL", "VDDuplex=BookletL", forward},
      {"BookletD", "VDDuplex=BookletD Binding=Long", forward},
      {"BookletR", "VDDuplex=BookletR", reverse},
      {"BookletU", "VDDuplex=BookletU Binding=Short", reverse},
      // The first page is the front cover, the last the back cover; the
      // insides of the cover sheet stay blank.
      {"BookletL with printed covers",
       "VDDuplex=BookletL" + front1 + back1,
       {{"Page7", "Page1"},
        {"", ""},
        {"", "Page2"},
        {"Page3", ""},
        {"", "Page4"},
        {"Page5", "Page6"}}},
      // A blank front cover takes the outer sheet.
      {"BookletL with a blank front cover",
       "VDDuplex=BookletL FrontCoverPage=True FrontCoverOption=BlankPrinter",
       {{"", ""},
        {"", ""},
        {"", "Page1"},
        {"Page2", "Page7"},
        {"Page6", "Page3"},
        {"Page4", "Page5"}}},
  };
  for (const SideCase& c : cases) {
    EXPECT_EQ(sideCells(run("pstops/seven-pages-1up.ps", c.options)), c.sides) << c.name;
  }
}

// Spool file A made by the first pass's own spool layer, both phases run
// on it, and what they left in B and on the output.
class BookletPhases : public ::testing::Test {
 protected:
  void SetUp() override {
    vResetFilterGlobals();
    setenv("TMPDIR", dir_.path().c_str(), 1);
  }
  void TearDown() override {
    vRemoveSpoolFiles();
    vResetFilterGlobals();
    unsetenv("TMPDIR");
  }

  void spool(const std::string& job) {
    vCreateSpoolFile();
    ASSERT_GE(giSpoolHandle, 0);
    vWriteSpoolFile(job.data(), job.size());
    vCloseSpoolFile();
  }

  testsupport::TempDir dir_;
};

const std::string kHeader = "%!PS-Adobe-3.0\n%%Creator: test\n%%EndComments\n";
const std::string kSetup = "%%BeginSetup\n%%EndSetup\n";
const std::string kTrailer = "%%Trailer\n%%EOF\n";

std::string pages(const std::vector<std::string>& labels) {
  std::string body;
  for (size_t i = 0; i < labels.size(); ++i) {
    body += "%%Page: " + labels[i] + " " + std::to_string(i + 1) + "\n(" + labels[i] +
            ") show\nshowpage\n";
  }
  return body;
}

TEST_F(BookletPhases, SecondSpoolFileHoldsTheSlotsAndTheOutputTheirSides) {
  ASSERT_NO_FATAL_FAILURE(spool(kHeader + kSetup + pages({"a", "b", "c", "d", "e"}) + kTrailer));
  psjobtest::Options options{{"VDDuplex", "BookletL"}};
  psjobtest::CapturedOutput out;
  vConvertBooklet1stPhase(options.n(), options.opts());
  ASSERT_FALSE(bPostPassFailed());
  // Slots 7, 0, 1, 6, 5, 2, 3, 4: the last three blank.
  std::string b = testsupport::readFile(cpSpoolFileBwithPID);
  EXPECT_EQ(b, kHeader + kSetup + "%%Page: * 1\nshowpage\n" +
                   "%%Page: a 2\n(a) show\nshowpage\n%%Page: b 3\n(b) show\nshowpage\n" +
                   "%%Page: * 4\nshowpage\n%%Page: * 5\nshowpage\n" +
                   "%%Page: c 6\n(c) show\nshowpage\n%%Page: d 7\n(d) show\nshowpage\n" +
                   "%%Page: e 8\n(e) show\nshowpage\n" + kTrailer);
  EXPECT_EQ(out.take(), "");

  vConvertBooklet2ndPhase(options.n(), options.opts());
  std::string sides = out.take();
  EXPECT_EQ(pageComments(sides), (std::vector<std::string>{"%%Page: (0,1) 1", "%%Page: (2,3) 2",
                                                           "%%Page: (4,5) 3", "%%Page: (6,7) 4"}));
  EXPECT_EQ(count(sides, "ESPshowpage\n"), 4u);
  EXPECT_LT(sides.find("(a) show"), sides.find("%%Page: (2,3) 2"));
  EXPECT_GT(sides.find("(e) show"), sides.find("%%Page: (6,7) 4"));
  EXPECT_FALSE(bPostPassFailed());
}

TEST_F(BookletPhases, EmptyJobWritesNoSheet) {
  ASSERT_NO_FATAL_FAILURE(spool(kHeader + kSetup + kTrailer));
  psjobtest::Options options{{"VDDuplex", "BookletR"}};
  psjobtest::CapturedOutput out;
  vConvertBooklet1stPhase(options.n(), options.opts());
  EXPECT_EQ(testsupport::readFile(cpSpoolFileBwithPID), kHeader + kSetup + kTrailer);
  vConvertBooklet2ndPhase(options.n(), options.opts());
  std::string text = out.take();
  EXPECT_EQ(text.find("%%Page:"), std::string::npos);
  EXPECT_EQ(text.find("ESPsave save"), std::string::npos);
  std::string why;
  EXPECT_TRUE(testsupport::rendersInGhostscript(text, &why)) << why;
}

// Without spool file A the job is lost whole: nothing reaches the output
// and the second phase does not run on an empty B.
TEST_F(BookletPhases, UnreadableSpoolFileFailsThePassAndWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(spool(kHeader + kSetup + pages({"a"}) + kTrailer));
  testsupport::writeFile(cpSpoolFileBwithPID, "%%Page: stale 1\n");
  unlink(cpSpoolFileAwithPID.c_str());
  psjobtest::CapturedOutput out;
  stJobValues job;
  job.spooling = true;
  job.booklet = 2;
  psjobtest::Options options{{"VDDuplex", "BookletL"}};
  vRunPostPass(job, options.n(), options.opts());
  EXPECT_TRUE(bPostPassFailed());
  EXPECT_EQ(out.take(), "");
}

TEST(BookletPass, CoverSheetComesFromTheCoverTray) {
  const std::string covers =
      " FrontCoverPage=True FrontCoverOption=PrintedSingle FrontCoverTray=Tray2 "
      "VDInputSlot=Tray3";
  const std::string plain = "<</MediaType (plain)>>setpagedevice";
  // Forward: the cover tray for both sides of the outer sheet, then the
  // body's tray again.
  std::vector<std::string> forward = {
      "tray 0>>setpagedevice", plain,         "%%Page: (0,1) 1",      "ESPshowpage",
      "%%Page: (2,3) 2",       "ESPshowpage", "tray 1>>setpagedevice"};
  for (int side = 3; side <= 6; ++side) {
    forward.push_back("%%Page: (" + std::to_string(2 * side - 2) + "," +
                      std::to_string(2 * side - 1) + ") " + std::to_string(side));
    forward.push_back("ESPshowpage");
  }
  EXPECT_EQ(sheetEvents(run("pstops/seven-pages-1up.ps", "VDDuplex=BookletL" + covers)), forward);

  // Reverse: the outer sheet comes last, its tray asked for before each of
  // its sides and kept.
  std::vector<std::string> reverse;
  for (int side = 1; side <= 6; ++side) {
    if (side >= 5) {
      reverse.push_back("tray 0>>setpagedevice");
      reverse.push_back(plain);
    }
    reverse.push_back("%%Page: (" + std::to_string(2 * side - 2) + "," +
                      std::to_string(2 * side - 1) + ") " + std::to_string(side));
    reverse.push_back("ESPshowpage");
  }
  EXPECT_EQ(sheetEvents(run("pstops/seven-pages-1up.ps", "VDDuplex=BookletR" + covers)), reverse);

  // Only a back cover: its own tray.
  std::vector<std::string> back =
      sheetEvents(run("pstops/seven-pages-1up.ps",
                      "VDDuplex=BookletL BackCoverPage=True BackCoverOption=BlankPrinter "
                      "BackCoverTray=Manual"));
  ASSERT_FALSE(back.empty());
  EXPECT_EQ(back[0], "tray 3>>setpagedevice");
}

TEST(BookletPass, CellsArePlacedTwoUpWithTheFittedScale) {
  // Portrait A4 with 12-point margins: the sheet is turned, the cells lie
  // one after the other at the fitted scale.
  std::string out = run("pstops/three-pages-1up.ps", "VDDuplex=BookletL");
  EXPECT_NE(out.find("%%Page: (0,1) 1\nuserdict/ESPsave save put\n12.0 12.0 translate\n"
                     "0.0 818.0 translate -90 rotate\n0.0 1.1 translate 0.695 0.695 scale\n"
                     "0 0 595.0 842.0 ESPrc\nshowpage\nuserdict /ESPsave get restore\n"
                     "userdict/ESPsave save put\n12.0 12.0 translate\n"
                     "0.0 818.0 translate -90 rotate\n413.7 1.1 translate 0.695 0.695 scale\n"),
            std::string::npos);
  EXPECT_EQ(count(out, "gsave\n0.0 842.0 translate -90 rotate\nESPwl\ngrestore\nESPshowpage\n"),
            2u);

  // Landscape pages are not turned; each placed page gets its border.
  out = run("pstops/three-pages-1up.ps",
            "VDDuplex=BookletR orientation-requested=4 "
            "com.apple.print.PrintSettings.PMBorder..b.=true "
            "com.apple.print.PrintSettings.PMBorderType..n.=1");
  EXPECT_NE(out.find("%%Page: (0,1) 1\nuserdict/ESPsave save put\n12.0 12.0 translate\n"
                     "1.1 0.0 translate 0.695 0.695 scale\n0 0 842.0 595.0 ESPrc\n"),
            std::string::npos);
  EXPECT_EQ(count(out,
                  "gsave\n0.35 setlinewidth 0 setgray newpath\n3.30 3.30 835.40 588.40 "
                  "ESPrs\ngrestore\nuserdict /ESPsave get restore\n"),
            4u);
  EXPECT_EQ(count(out, "gsave\n595.0 842.0 translate 180 rotate\nESPwl\ngrestore\nESPshowpage\n"),
            2u);
}

// The jobs of every creator the filter knows, and of none, as booklets.
TEST(BookletPass, EveryCreatorsBookletRenders) {
  for (const std::string& fixture : psjobtest::jobsOfEveryCreator()) {
    for (const char* options : {"VDDuplex=BookletL",
                                "VDDuplex=BookletU FrontCoverPage=True "
                                "FrontCoverOption=PrintedDouble BackCoverPage=True "
                                "BackCoverOption=BlankPrinter"}) {
      SCOPED_TRACE(fixture + " " + options);
      std::string out = run(fixture, options);
      EXPECT_NE(out.find("%%Page: (0,1) 1\n"), std::string::npos);
    }
  }
}

}  // namespace
