// Tests of renderer's run with a recording engine: which passes run, from
// which file to which, and the intermediate file between them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "LogSettings.h"
#include "RecordingEngine.h"
#include "RendererMain.h"
#include "TestLocale.h"
#include "Utility.h"
#include "bundle/DirectoryBundle.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

// Records, at the start of each pass, the destination's mode when it exists.
class ProbingEngine : public RecordingEngine {
 public:
  // The probe comes before the base class records its call, so an existing destination's mode
  // stands in the log just ahead of that pass's "beginRender". A destination that does not exist
  // yet adds no entry.
  bool engBeginRender(const std::string& source, const std::string& destination) override {
    struct stat st;
    if (lstat(destination.c_str(), &st) == 0) {
      char mode[32];
      // The mask drops the file type and keeps the permission bits, printed in octal: a file
      // private to its owner gives "600".
      std::snprintf(mode, sizeof mode, "destination mode %o", st.st_mode & 0777);
      sharedLog->push_back(mode);
    }
    return RecordingEngine::engBeginRender(source, destination);
  }
};

class RendererMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LogSettings::setStartLogPathForTesting(dir.file("no-startlog"));
    input = dir.file("in.pdf");
    output = dir.file("out.pdf");
    info = dir.file("pageinfo");
    // Plain text is enough, because the recording engines take their pages from sourcePages. The
    // word also lets a test check that the input was left untouched.
    writeFile(input, "source");
    // The instruction page's texts come from a bundle of the test's own.
    writeStringsFile(dir.path(), "en", "\"INSTRUCTION_PAGE_HEADING\" = \"Heading\";\n");
    Utility::setResourceBundleForTesting(&bundle);
  }
  // The bundle is a member of the fixture, so the global pointer to it has to be cleared before
  // the fixture is destroyed.
  void TearDown() override { Utility::setResourceBundleForTesting(nullptr); }

  // Runs renderer with these arguments; each engine has `pages` pages.
  void run(std::vector<std::string> args, int pages = 2) {
    std::vector<const char*> argv = {"renderer"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    // The factory is called once for each pass, which makes engines a count of passes. The engines
    // share one log, so the calls of two passes stay in order and can be read after the engines
    // are gone.
    rendererMain(static_cast<int>(argv.size()), argv.data(), [this, pages] {
      ++engines;
      auto engine = std::make_unique<ProbingEngine>();
      engine->sourcePages.assign(static_cast<size_t>(pages), PageRect{0, 0, 792, 612, 0});
      engine->sharedLog = &log;
      return engine;
    });
  }

  std::vector<std::string> starts() const {
    std::vector<std::string> found;
    for (const std::string& call : log) {
      // "beginRender " is 12 characters long, so what remains is the source, a space and the
      // destination.
      if (call.rfind("beginRender ", 0) == 0) found.push_back(call.substr(12));
    }
    return found;
  }

  // Compares whole entries, so a call recorded with arguments has to be given with them.
  int count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : log) n += c == call ? 1 : 0;
    return n;
  }

  // dir has to stand before bundle, which is built from its path; destruction runs the other way
  // round.
  testsupport::TempDir dir;
  platform::bundle::DirectoryBundle bundle{dir.path()};
  ScopedLocale locale{nullptr, "en_US.UTF-8"};
  std::string input, output, info;
  std::vector<std::string> log;
  int engines = 0;
};

// "TRUE" is not one of the accepted spellings, so no switch is on and the file named by tmpfile is
// not even created.
TEST_F(RendererMainTest, NoSwitchRunsNoPassAndLeavesThePageInfoFileAlone) {
  run({"input=" + input, "output=" + output, "tmpfile=" + info, "booklet=TRUE"});
  EXPECT_EQ(engines, 0);
  EXPECT_FALSE(fileExists(info));
}

// Two source pages are filled up to a booklet of four, and the page-info file reports those four
// rather than the two read.
TEST_F(RendererMainTest, BookletRunsOnePassFromInputToOutput) {
  run({"input=" + input, "output=" + output, "tmpfile=" + info, "booklet=true"});
  EXPECT_EQ(engines, 1);
  EXPECT_EQ(starts(), (std::vector<std::string>{input + " " + output}));
  EXPECT_EQ(count("endPage"), 4);
  EXPECT_EQ(count("endRender"), 1);
  EXPECT_EQ(readFile(info), "PAGE_COUNT=4");
}

TEST_F(RendererMainTest, ManualDuplexAloneRunsOnePassFromInputToOutput) {
  run({"input=" + input, "output=" + output, "manualduplex=true"});
  EXPECT_EQ(engines, 1);
  EXPECT_EQ(starts(), (std::vector<std::string>{input + " " + output}));
}

TEST_F(RendererMainTest, ManualDuplexLeavesItsPagesInThePageInfoFile) {
  run({"input=" + input, "output=" + output, "tmpfile=" + info, "manualduplex=true",
       "trayfacing=Tray_FaceUp", "binfacing=Bin_FaceUp"},
      5);
  EXPECT_EQ(count("endPage"), 8);
  // Five source pages become eight output pages, with the instruction page fourth and a blank page
  // eighth. Entries are separated by "\r\n", with none after the last.
  EXPECT_EQ(readFile(info), "MDUPLX_BLANK_PAGE=8\r\nMDUPLX_INSTR_PAGE=4\r\nPAGE_COUNT=8");
  // The instruction page: its heading from the strings file, the arrow.
  int headings = 0;
  for (const std::string& call : log) headings += call.find("u1] Heading") != std::string::npos;
  EXPECT_EQ(headings, 1);
  EXPECT_EQ(count("shape frame 30.6 39.6 712.8 550.8 at 0 44.6 box 153 0 396 306 points 14 14"), 1);
}

TEST_F(RendererMainTest, BookletWithManualDuplexKeepsTheManualDuplexPageCount) {
  // 3 pages: a booklet of 4, then manual duplex of 3 pages two a side (the
  // recording engines do not read the intermediate): 4 + 4 pages.
  run({"input=" + input, "output=" + output, "tmpfile=" + info, "booklet=true",
       "manualduplex=true"},
      3);
  // The booklet pass on its own would report 4. The 8 shows that the value from the later pass is
  // the one that stays.
  EXPECT_EQ(readFile(info), "MDUPLX_BLANK_PAGE=5\r\nMDUPLX_INSTR_PAGE=1\r\nPAGE_COUNT=8");
}

TEST_F(RendererMainTest, BookletWithManualDuplexGoesThroughAPrivateIntermediate) {
  run({"input=" + input, "output=" + output, "booklet=true", "manualduplex=true"});
  ASSERT_EQ(engines, 2);
  std::vector<std::string> passes = starts();
  ASSERT_EQ(passes.size(), 2u);
  std::string first = passes[0], second = passes[1];
  // The entry is "input intermediate", so cutting off the input and one space leaves the generated
  // name.
  std::string intermediate = first.substr(input.size() + 1);
  EXPECT_EQ(first, input + " " + intermediate);
  EXPECT_EQ(second, intermediate + " " + output);
  EXPECT_EQ(intermediate.rfind(output + ".tmp.", 0), 0u) << intermediate;
  // Something has to follow ".tmp.", namely the part that differs from run to run.
  EXPECT_GT(intermediate.size(), (output + ".tmp.").size());
  // The intermediate existed, for its owner only, when the first pass began.
  EXPECT_EQ(log.front(), "destination mode 600");
  EXPECT_FALSE(fileExists(intermediate));
}

TEST_F(RendererMainTest, IntermediateNamesDifferBetweenRuns) {
  run({"input=" + input, "output=" + output, "booklet=true", "manualduplex=true"});
  std::string first = starts()[0];
  // starts() reads the whole log, so without this the second run would be compared with the first
  // run's entry.
  log.clear();
  writeFile(output + ".tmp", "someone else's");
  run({"input=" + input, "output=" + output, "booklet=true", "manualduplex=true"});
  // The input is the same in both runs, so a difference in the entry can only lie in the
  // intermediate's name. The file at the plain ".tmp" name has to survive untouched.
  EXPECT_NE(starts()[0], first);
  EXPECT_EQ(readFile(output + ".tmp"), "someone else's");
}

// The folder "gone" is never made, so creating the intermediate fails and the run stops before it
// asks for an engine.
TEST_F(RendererMainTest, NoIntermediateFolderMeansNoPass) {
  std::string missing = dir.file("gone/out.pdf");
  run({"input=" + input, "output=" + missing, "booklet=true", "manualduplex=true"});
  EXPECT_EQ(engines, 0);
}

TEST_F(RendererMainTest, RefusesAnOutputThatIsTheInput) {
  std::string link = dir.file("link.pdf");
  ASSERT_EQ(symlink(input.c_str(), link.c_str()), 0);
  std::string hard = dir.file("hard.pdf");
  // The "::" is needed because the local string named link hides the function.
  ASSERT_EQ(::link(input.c_str(), hard.c_str()), 0);
  for (const std::string& same : {input, link, hard}) {
    for (const char* mode : {"booklet=true", "manualduplex=true"}) {
      run({"input=" + input, "output=" + same, "tmpfile=" + info, mode});
      EXPECT_EQ(engines, 0) << same << " " << mode;
    }
  }
  // Neither a pass nor the page-info file may result from a refused run, and the input keeps its
  // text.
  EXPECT_EQ(readFile(input), "source");
  EXPECT_FALSE(fileExists(info));
}

// A watermark does not say how many pages to write, so alone it gives a pass that begins and ends
// without a single page.
TEST_F(RendererMainTest, WatermarkAloneCountsNoPages) {
  run({"input=" + input, "output=" + output, "watermark=true"});
  EXPECT_EQ(engines, 1);
  EXPECT_EQ(starts().size(), 1u);
  EXPECT_EQ(count("endPage"), 0);
  EXPECT_EQ(count("endRender"), 1);
}

TEST_F(RendererMainTest, EveryImpositionSwitchStartsTheImpositionPass) {
  for (const char* mode : {"poster=true", "faxcover=x", "holepunch=True", "watermark=True"}) {
    // engines keeps adding up over the runs of one test, so it starts from zero for each switch.
    engines = 0;
    run({"input=" + input, "output=" + output, mode});
    EXPECT_EQ(engines, 1) << mode;
  }
}

// The calls between the n-th "beginPage" and the "endPage" after it.
std::vector<std::string> pageCalls(const std::vector<std::string>& log, int n) {
  std::vector<std::string> calls;
  int page = 0;
  for (const std::string& call : log) {
    if (call.rfind("beginPage ", 0) == 0) {
      // Pages are counted by their "beginPage" entries, whatever page number those carry.
      ++page;
    } else if (call == "endPage") {
      // page stays at n until the next "beginPage", so without this stop the calls recorded
      // between two pages would be taken in as well. A page n that does not exist gives an empty
      // list.
      if (page == n) break;
    } else if (page == n) {
      calls.push_back(call);
    }
  }
  return calls;
}

TEST_F(RendererMainTest, TheFaxCoverFollowsTheBookletOnEveryPage) {
  run({"input=" + input, "output=" + output, "booklet=true", "faxcover=1"});
  // Booklet 4 pages, fax 3: page 1 the booklet's page, then the cover.
  EXPECT_EQ(count("endPage"), 4);
  std::vector<std::string> page1 = pageCalls(log, 1);
  // The lines below index up to page1[3], so a shorter list has to end the test here.
  ASSERT_GE(page1.size(), 4u);
  EXPECT_EQ(page1[1], "renderPage 2");
  EXPECT_EQ(page1[2], "pageSize 1 1");
  EXPECT_EQ(page1[3].rfind("paragraph 0 ", 0), 0u) << page1[3];
  // The last entry is the fax's: source page 2 lands on output page 3 because the cover took page
  // 1.
  EXPECT_EQ(pageCalls(log, 3), (std::vector<std::string>{"renderPage 0", "renderPage 2"}));
}

TEST_F(RendererMainTest, ImpositionCommandsRunInKeyOrderAndTheWatermarkFollowsThePoster) {
  run({"input=" + input, "output=" + output, "booklet=true", "poster=true", "poster-size=2",
       "watermark=true", "holepunch=true"});
  // Booklet 4 pages, poster 2 x 2 x 2, hole punch 2: the poster's count.
  EXPECT_EQ(count("endPage"), 8);
  std::vector<std::string> page1 = pageCalls(log, 1);
  // The margins leave a tile of 561.6 by 741.6. The scale 1.83529 is 2 x 561.6 / 612, which fits
  // two tiles across the width; the height alone would allow 2 x 741.6 / 792 = 1.87273. The shift
  // -716.4 is 25.2 - 741.6, one tile height back from the margin.
  std::vector<std::string> expected = {
      // booklet: the first sheet's left page
      "pageSize 2 1", "renderPage 2",
      // poster: source page 1, top-left tile
      "pageSize 1 1", "saveState", "clip 25.2 25.2 561.6 741.6", "setCTM 0 25.2 -716.4 1.83529",
      "renderPage 1", "restoreState",
      // watermark with the poster's matrix of this page
      "pageSize 1 0", "saveState", "setCTM 0 25.2 -716.4 1.83529",
      "setTextMode Arial 100 45 255 0 0 0.5", "drawText This Is Watermark And Poster Test 50 50",
      "restoreState",
      // hole punch, left to right
      "pageSize 1 1", "renderPage 1"};
  EXPECT_EQ(page1, expected);
  // Page 5 is past the booklet's and the hole punch's lists.
  std::vector<std::string> page5 = pageCalls(log, 5);
  // front() and back() need a page with calls. With four tiles to a source page, page 5 opens with
  // the poster's source page 2 and closes with the watermark's restoreState.
  ASSERT_FALSE(page5.empty());
  EXPECT_EQ(page5.front(), "pageSize 2 1");
  EXPECT_EQ(page5.back(), "restoreState");
}

// The hole punch's calculator is made after the watermark command and is not passed to it, so the
// text is drawn with no saveState or setCTM around it. The hole punch then turns page 2 by 180
// degrees and shifts it by the full 612 by 792, which brings the turned page back into view.
TEST_F(RendererMainTest, WatermarkWithHolePunchAloneHasNoCalculator) {
  run({"input=" + input, "output=" + output, "watermark=true", "holepunch=true", "rtl=1"});
  EXPECT_EQ(pageCalls(log, 2),
            (std::vector<std::string>{"pageSize 2 0", "setTextMode Arial 100 45 255 0 0 0.5",
                                      "drawText This Is Watermark And Poster Test 50 50",
                                      "pageSize 2 1", "saveState", "setCTM 180 -612 -792 1",
                                      "renderPage 2", "restoreState"}));
}

// The values read as 0, -4 and 0, so the poster adds no pages and the booklet alone sets the count
// of 4. No crop marks are drawn either, although cropmarks is on.
TEST_F(RendererMainTest, PosterSizeZeroBesideABookletDrawsNoTiles) {
  for (const char* size : {"poster-size=0", "poster-size=-4", "poster-size=x"}) {
    // Cleared for each size, so the counts below belong to one run.
    log.clear();
    run({"input=" + input, "output=" + output, "booklet=true", "poster=true", size,
         "watermark=true", "cropmarks=1"});
    EXPECT_EQ(count("endPage"), 4) << size;
    EXPECT_EQ(count("lineParam 1"), 0) << size;
    // The watermark, through the poster's calculator, is left untransformed.
    EXPECT_EQ(count("setCTM 0 0 0 1"), 4) << size;
  }
}

}  // namespace
