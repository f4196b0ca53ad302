// Runs the built renderer as its caller does (key=value arguments) on
// generated PDFs and checks the output with poppler's tools and qpdf.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PdfTools.h"
#include "TestPdf.h"
#include "support/Files.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using testpdf::Corner;
using testpdf::cornerColor;
using testsupport::fileExists;
using testsupport::readFile;

// Each test gets its own fixture: a folder for the job's files and another for the runs' logs,
// with a five-page input written before the test body. A test may overwrite that input, then calls
// run and judges the result by the files left in the folder, the page numbers shown in the output
// and the colours at the page corners. The exit code alone tells little, since the refused and
// broken jobs below also end with 0.
class RendererRunTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testpdf::writePdf(input, testpdf::pages(5))); }

  // Runs renderer (the test build, whose trace marker is startlog in the
  // test's folder) as its caller does.
  testsupport::ProcessResult run(std::vector<std::string> args,
                                 const char* program = RENDERER_UNDER_TEST_PATH,
                                 const std::string& lang = "C") {
    // The program's path is argv[0] and the key=value arguments follow in the order given. The
    // environment always names the marker's path, but the marker file does not exist unless a test
    // creates it, so runs are untraced by default.
    testsupport::ProcessSpec spec;
    spec.argv = {program};
    spec.argv.insert(spec.argv.end(), args.begin(), args.end());
    spec.env =
        testsupport::filterEnv(logs.path(), {{"RENDERER_TEST_STARTLOG", marker}, {"LANG", lang}});
    return testsupport::runProcess(spec);
  }
  testsupport::ProcessResult runIn(const std::string& lang, std::vector<std::string> args) {
    return run(std::move(args), RENDERER_UNDER_TEST_PATH, lang);
  }

  // Gives the source page number read from each output page, in output order, with 0 where a page
  // shows none (a blank, a cover or an instruction page). One comparison with a literal list thus
  // checks page count, order and blanks together.
  std::vector<int> shownPages(const std::string& path) {
    std::vector<int> shown;
    int pages = pdftools::pdfInfo(path).pages;
    for (int page = 1; page <= pages; ++page)
      shown.push_back(pdftools::shownPageNumber(path, page));
    return shown;
  }

  // Lists the job folder so that a test can prove no intermediate or partial file stays behind.
  // The logs folder is separate, so a trace log never appears here. A folder that can't be opened
  // gives an empty list.
  std::vector<std::string> folder() const {
    std::vector<std::string> names;
    DIR* d = opendir(dir.path().c_str());
    while (struct dirent* e = d ? readdir(d) : nullptr) {
      std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    if (d) closedir(d);
    // readdir promises no order, so the names are sorted to compare equal to a literal list.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Checks which source corner's colour appears at a given corner of the output page. Equal
  // arguments mean the page is upright, and opposite corners mean it was turned by 180 degrees.
  // The point lies 4 % in from the edges, as fractions from the left and from the top: the bottom
  // right of a 612 x 792 page is sampled near (587.5, 760.3).
  bool corner(int page, Corner where, Corner expectedColor) {
    double fx = where == Corner::kBottomLeft || where == Corner::kTopLeft ? 0.04 : 0.96;
    double fy = where == Corner::kTopLeft || where == Corner::kTopRight ? 0.04 : 0.96;
    // The starting value is no real colour, and a failed read ends the && before the comparison.
    testpdf::Rgb color{-1, -1, -1};
    return pdftools::pixelAt(output, page, fx, fy, color) &&
           pdftools::near(color, cornerColor(expectedColor));
  }

  // Members are initialised in the order of declaration, so both folders must stay above the paths
  // built from them.
  testsupport::TempDir dir;
  testsupport::TempDir logs;  // TMPDIR of the runs: the trace log goes here
  std::string marker = logs.file("startlog");
  std::string input = dir.file("in.pdf");
  std::string output = dir.file("out.pdf");
  std::string info = dir.file("pageinfo");
};

TEST_F(RendererRunTest, ImposesABookletAndLeavesThePageCount) {
  testsupport::ProcessResult r =
      run({"input=" + input, "output=" + output, "booklet=true", "tmpfile=" + info});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  pdftools::PdfInfo meta = pdftools::pdfInfo(output);
  EXPECT_EQ(meta.pages, 8);
  EXPECT_EQ(meta.width, 612);
  EXPECT_EQ(meta.height, 792);
  std::string check;
  EXPECT_TRUE(pdftools::qpdfCheck(output, &check)) << check;
  // Five pages are padded to eight, a multiple of four, giving the list 1 2 3 4 5 0 0 0. The
  // sheets come innermost first: positions 4 and 5, then 6 and 3, then 2 and 7, then 8 and 1,
  // which read 4 5, 0 3, 2 0, 0 1.
  EXPECT_EQ(shownPages(output), (std::vector<int>{4, 5, 0, 3, 2, 0, 0, 1}));
  EXPECT_EQ(readFile(info), "PAGE_COUNT=8");
  EXPECT_EQ(folder(), (std::vector<std::string>{"in.pdf", "out.pdf", "pageinfo"}));
}

TEST_F(RendererRunTest, RightToLeftWithCoversAndBundles) {
  // Six pages replace the fixture's five. With two blanks before and two after they make ten,
  // padded to twelve. The first bundle holds 0 0 1 2 3 4 5 6: left to right its innermost pair
  // would be positions 4 and 5, pages 2 and 3, and right to left swaps each pair, so the output
  // starts 3, 2.
  ASSERT_TRUE(testpdf::writePdf(input, testpdf::pages(6)));
  run({"input=" + input, "output=" + output, "booklet=true", "rtl=1", "cover=nnnn", "signature=2"});
  // Logical list 0 0 1 2 3 4 5 6 0 0 0 0, bundles of 8 and 4, right to left.
  EXPECT_EQ(shownPages(output), (std::vector<int>{3, 2, 1, 4, 5, 0, 0, 6, 0, 0, 0, 0}));
}

TEST_F(RendererRunTest, TurnsEveryPageForOrientationTwoSeventy) {
  run({"input=" + input, "output=" + output, "booklet=true", "landscape-orientation=270"});
  ASSERT_EQ(pdftools::pdfInfo(output).pages, 8);
  // Output page 1 is source page 4, upside down: its bottom-left corner
  // colour shows at the top right.
  EXPECT_EQ(pdftools::shownPageNumber(output, 1), 4);
  EXPECT_TRUE(corner(1, Corner::kTopRight, Corner::kBottomLeft));
  EXPECT_TRUE(corner(1, Corner::kBottomLeft, Corner::kTopRight));
  // A third corner is needed to tell a half turn from a mirror image: mirroring along the diagonal
  // also swaps bottom left and top right, but leaves the other two corners where they were.
  EXPECT_TRUE(corner(1, Corner::kBottomRight, Corner::kTopLeft));
}

TEST_F(RendererRunTest, UprightWithoutTheTurnRule) {
  run({"input=" + input, "output=" + output, "booklet=true", "landscape-orientation=90"});
  EXPECT_TRUE(corner(1, Corner::kBottomLeft, Corner::kBottomLeft));
  EXPECT_TRUE(corner(1, Corner::kTopRight, Corner::kTopRight));
}

// No orientation is passed here, so the turn comes from the pages' own /Rotate. Two pages pad to 1
// 2 0 0, whose innermost pair is 2 and blank, so page 2 comes first.
TEST_F(RendererRunTest, PagesRotatedTwoSeventyAreTurned) {
  testpdf::DocSpec spec = testpdf::pages(2);
  spec.pages[0].rotate = 270;
  spec.pages[1].rotate = 270;
  ASSERT_TRUE(testpdf::writePdf(input, spec));
  run({"input=" + input, "output=" + output, "booklet=true"});
  // Output page 1 is source page 2, drawn without its /Rotate and turned.
  EXPECT_EQ(pdftools::shownPageNumber(output, 1), 2);
  EXPECT_TRUE(corner(1, Corner::kTopRight, Corner::kBottomLeft));
}

TEST_F(RendererRunTest, BoxOffTheOriginTurnsLikeABoxAtTheOrigin) {
  testpdf::DocSpec spec = testpdf::pages(4);
  // The page box now starts at (200, 300) instead of (0, 0). A half turn worked out from width and
  // height alone would land the content away from the box, so the size and the corner colours are
  // both checked.
  spec.originX = 200;
  spec.originY = 300;
  ASSERT_TRUE(testpdf::writePdf(input, spec));
  run({"input=" + input, "output=" + output, "booklet=true", "landscape-orientation=270"});
  double w = 0, h = 0;
  ASSERT_TRUE(pdftools::pageSize(output, 1, w, h));
  EXPECT_EQ(w, 612);
  EXPECT_EQ(h, 792);
  EXPECT_TRUE(corner(1, Corner::kTopRight, Corner::kBottomLeft));
  EXPECT_TRUE(corner(1, Corner::kBottomLeft, Corner::kTopRight));
}

TEST_F(RendererRunTest, BrokenInputExitsZeroAndLeavesNoFiles) {
  ASSERT_TRUE(testpdf::writeBrokenPdf(input));
  // Both values are run because manual duplex writes an intermediate PDF beside the output first,
  // and that file must not survive a failure either. The folder may hold nothing but the input.
  for (const char* second : {"manualduplex=false", "manualduplex=true"}) {
    testsupport::ProcessResult r =
        run({"input=" + input, "output=" + output, "booklet=true", second});
    EXPECT_EQ(r.exitCode, 0) << second;
    EXPECT_EQ(folder(), (std::vector<std::string>{"in.pdf"})) << second;
  }
}

TEST_F(RendererRunTest, InputWithoutPagesGivesNoOutput) {
  ASSERT_TRUE(testpdf::writeZeroPagePdf(input));
  EXPECT_EQ(run({"input=" + input, "output=" + output, "booklet=true"}).exitCode, 0);
  EXPECT_FALSE(fileExists(output));
}

// Without a layout option such as booklet or holepunch no source page is placed, yet the file is
// still written. It must be a well-formed PDF with a page count of 0, unlike the input without
// pages, which gives no file at all.
TEST_F(RendererRunTest, WatermarkAloneWritesAValidPdfWithoutPages) {
  EXPECT_EQ(run({"input=" + input, "output=" + output, "watermark=true"}).exitCode, 0);
  std::string check;
  EXPECT_TRUE(pdftools::qpdfCheck(output, &check)) << check;
  EXPECT_EQ(pdftools::qpdfPageCount(output), 0);
}

TEST_F(RendererRunTest, BookletWithManualDuplexRemovesItsIntermediate) {
  EXPECT_EQ(run({"input=" + input, "output=" + output, "booklet=true", "manualduplex=true",
                 "tmpfile=" + info})
                .exitCode,
            0);
  EXPECT_TRUE(pdftools::qpdfCheck(output));
  EXPECT_EQ(folder(), (std::vector<std::string>{"in.pdf", "out.pdf", "pageinfo"}));
  // The booklet's 8 pages (4, 5, -, 3, 2, -, -, 1), two a side, tray and
  // bin face down: instruction side, back sides, blank side, front sides.
  EXPECT_EQ(shownPages(output), (std::vector<int>{0, 0, 0, 3, 0, 1, 0, 0, 4, 5, 2, 0}));
  // The numbers are output pages counted from 1, not sides. At two pages a side the instruction
  // side is pages 1 and 2 and the back sides are 3 to 6, so the blank side starts at 7 and the
  // front sides fill 8 pages' worth of room up to 12 together with it.
  EXPECT_EQ(readFile(info), "MDUPLX_BLANK_PAGE=7\r\nMDUPLX_INSTR_PAGE=1\r\nPAGE_COUNT=12");
}

// One combination of tray and bin facing with the result expected for the five-page input. The
// instruction field is an output page counted from 1, and info is the exact content of the page
// information file, including its CRLF line ends.
struct FacingCase {
  const char* tray;
  const char* bin;
  std::vector<int> shown;  // 0 for a blank side or the instruction page
  int instruction;
  std::string info;
};

TEST_F(RendererRunTest, ManualDuplexPrintsTheTwoRunsInTheOrderOfTheFacing) {
  // Five pages give the odd run 1 3 5 and the even run 2 4 and a blank; with the instruction page
  // and a blank side that makes 8. The bin decides where the instruction page goes: last in the
  // first run (page 4) when face up, first (page 1) when face down. The tray decides the blank
  // side: page 8 when face up, page 5 when face down. Two equal facings keep both runs ascending
  // or, for mixed ones, one run is reversed.
  const FacingCase cases[] = {
      {"Tray_FaceUp",
       "Bin_FaceUp",
       {1, 3, 5, 0, 2, 4, 0, 0},
       4,
       "MDUPLX_BLANK_PAGE=8\r\nMDUPLX_INSTR_PAGE=4\r\nPAGE_COUNT=8"},
      {"Tray_FaceUp",
       "Bin_FaceDown",
       {0, 1, 3, 5, 0, 4, 2, 0},
       1,
       "MDUPLX_BLANK_PAGE=8\r\nMDUPLX_INSTR_PAGE=1\r\nPAGE_COUNT=8"},
      {"Tray_FaceDown",
       "Bin_FaceUp",
       {5, 3, 1, 0, 0, 2, 4, 0},
       4,
       "MDUPLX_BLANK_PAGE=5\r\nMDUPLX_INSTR_PAGE=4\r\nPAGE_COUNT=8"},
      {"Tray_FaceDown",
       "Bin_FaceDown",
       {0, 2, 4, 0, 0, 1, 3, 5},
       1,
       "MDUPLX_BLANK_PAGE=5\r\nMDUPLX_INSTR_PAGE=1\r\nPAGE_COUNT=8"},
  };
  for (const FacingCase& c : cases) {
    // The page information of the previous case must not pass for this one's. The output is not
    // removed, so from the second case on a run also has to replace an existing PDF.
    unlink(info.c_str());
    testsupport::ProcessResult r =
        run({"input=" + input, "output=" + output, "manualduplex=true", "tmpfile=" + info,
             std::string("trayfacing=") + c.tray, std::string("binfacing=") + c.bin});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(pdftools::qpdfCheck(output)) << c.tray << " " << c.bin;
    EXPECT_EQ(shownPages(output), c.shown) << c.tray << " " << c.bin;
    EXPECT_EQ(readFile(info), c.info) << c.tray << " " << c.bin;
    // rfind with position 0 can match only at the very start, so this asks whether the page's text
    // begins with the heading.
    EXPECT_EQ(
        pdftools::pageText(output, c.instruction).rfind("Manual Duplex: Print the Other Side", 0),
        0u)
        << pdftools::pageText(output, c.instruction);
  }
  EXPECT_EQ(folder(), (std::vector<std::string>{"in.pdf", "out.pdf", "pageinfo"}));
}

// The instruction page's information text, in the frame 5 % inside a
// Letter page (30.6 to 581.4 across): set from the left in English, from
// the right in Hebrew.
TEST_F(RendererRunTest, TheInstructionPageInTheUsersLanguageAndItsDirection) {
  struct Case {
    const char* lang;
    const char* heading;
    bool fromRight;
  };
  for (Case c : {Case{"en_GB.UTF-8", "Manual", false}, Case{"fr_FR.UTF-8", "Manual", false},
                 Case{"he_IL.UTF-8", "הדפסה", true}}) {
    ASSERT_EQ(runIn(c.lang, {"input=" + input, "output=" + output, "manualduplex=true"}).exitCode,
              0);
    std::vector<pdftools::WordBox> words = pdftools::wordBoxes(output, 1);
    ASSERT_FALSE(words.empty()) << c.lang;
    EXPECT_NE(pdftools::pageText(output, 1).find(c.heading), std::string::npos) << c.lang;
    // The page's last line, the short end of the to-do text.
    double last = 0;
    // Word boxes are measured from the top of the page, so the largest yMax belongs to the lowest
    // line. That line is short, so it reaches only the side its text is set from, while a full
    // line would touch both sides in either direction.
    for (const pdftools::WordBox& w : words) last = std::max(last, w.yMax);
    // The extremes start at the opposite page edges so that the first word of the line replaces
    // both.
    double left = 612, right = 0;
    for (const pdftools::WordBox& w : words) {
      // Words whose bottom edge lies within 6 points of the lowest count as the same line, which
      // allows for small differences in box height.
      if (w.yMax < last - 6) continue;
      left = std::min(left, w.xMin);
      right = std::max(right, w.xMax);
    }
    // 306 is the middle of the 612-point page. The line must start at its own side and end before
    // the middle, so text set from the wrong side fails both checks.
    if (c.fromRight) {
      EXPECT_NEAR(right, 581.4, 1.5) << c.lang;
      EXPECT_GT(left, 306) << c.lang;
    } else {
      EXPECT_NEAR(left, 35.6, 1.5) << c.lang;
      EXPECT_LT(right, 306) << c.lang;
    }
  }
}

TEST_F(RendererRunTest, FaxCoverShowsItsCaptionsTextsAndTheDocumentsPageCount) {
  testsupport::ProcessResult r =
      run({"input=" + input, "output=" + output, "faxcover=1", "to-title=To:", "to=Bob Smith",
           "from-title=From:", "from=Alice", "date-title=Date:", "subject-title=Subject:",
           "subject=Quarterly numbers", "count-title=Pages:", "body=Call me on Monday."});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(pdftools::qpdfCheck(output));
  // The cover is an extra page in front that shows no source number. The document's own pages
  // follow unchanged.
  EXPECT_EQ(shownPages(output), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  std::string cover = pdftools::pageText(output, 1);
  // "Pages: 5" counts the source document, not the six pages of the output. The date is checked
  // only up to the space after its caption, since the run is given no date to compare with.
  for (const char* text : {"To: Bob Smith", "From: Alice", "Date: ", "Subject: Quarterly numbers",
                           "Pages: 5", "Call me on Monday."}) {
    EXPECT_NE(cover.find(text), std::string::npos) << text << " in " << cover;
  }
  bool bold = false;
  for (const std::string& font : pdftools::listing({"pdffonts", output}, 0, 1)) {
    // A substring search is used because an embedded subset carries a prefix, such as ABCDEF+,
    // before the font's name.
    bold = bold || font.find("NimbusRoman-Bold") != std::string::npos;
  }
  EXPECT_TRUE(bold);
}

TEST_F(RendererRunTest, FaxCoverInARightToLeftLanguagePutsEachCaptionRightOfItsText) {
  testsupport::ProcessResult r =
      runIn("he", {"input=" + input, "output=" + output, "faxcover=1", "to-title=אל", "to=Bob",
                   "from-title=Sender", "from=Alice", "subject-title=Subject", "subject=Plans",
                   "count-title=Pages"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::vector<pdftools::WordBox> words = pdftools::wordBoxes(output, 1);
  // Returns the first box holding exactly this word, so the texts looked up must not occur earlier
  // on the cover. The pointer refers into words, which must stay unchanged while it is used.
  // ADD_FAILURE records a miss without leaving the test, and unlike ASSERT macros it works in a
  // function that returns a value.
  auto find = [&](const std::string& text) -> const pdftools::WordBox* {
    for (const pdftools::WordBox& w : words) {
      if (w.word == text) return &w;
    }
    ADD_FAILURE() << text << " not on the cover";
    return nullptr;
  };
  const std::pair<const char*, const char*> rows[] = {
      {"א", "Bob"}, {"Sender", "Alice"}, {"Subject", "Plans"}, {"Pages", "5"}};
  for (const auto& [caption, text] : rows) {
    const pdftools::WordBox* c = find(caption);
    const pdftools::WordBox* t = find(text);
    if (!c || !t) continue;
    // The caption must begin right of where its text ends, and the tops of the two boxes may
    // differ by at most 4 points, which puts them on one row.
    EXPECT_GT(c->xMin, t->xMax) << caption;
    EXPECT_NEAR(c->yMin, t->yMin, 4) << caption;
  }
  // The texts end at the text column's right edge: 75 % of 550.8 from 30.6.
  const pdftools::WordBox* bob = find("Bob");
  ASSERT_NE(bob, nullptr);
  // The frame is 90 % of 612, or 550.8 points wide, and starts at 30.6. Three quarters of it is
  // 413.1, so the text column ends at 443.7 and the captions have the rest up to 581.4.
  EXPECT_NEAR(bob->xMax, 30.6 + 413.1, 1.5);
}

TEST_F(RendererRunTest, ResourcesNamingThePageTreeGiveAValidBookletAndNoIntermediate) {
  // The pages' resources refer back to the page tree, so following references from a page leads to
  // the whole document. Booklet and manual duplex are combined to send the pages through two
  // passes, the second reading the intermediate that the first wrote.
  ASSERT_TRUE(testpdf::writePageTreeInResourcesPdf(input, 3));
  testsupport::ProcessResult r =
      run({"input=" + input, "output=" + output, "booklet=true", "rtl=1", "cover=nnyy",
           "signature=1", "manualduplex=true", "tmpfile=" + info});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::string check;
  EXPECT_TRUE(pdftools::qpdfCheck(output, &check)) << check;
  EXPECT_EQ(folder(), (std::vector<std::string>{"in.pdf", "out.pdf", "pageinfo"}));
}

TEST_F(RendererRunTest, OutputThatIsTheInputIsRefused) {
  // The content is kept before the run because opening the same path for output would truncate the
  // source while it is being read. The refused job must leave the page information unwritten as
  // well.
  std::string before = readFile(input);
  EXPECT_EQ(run({"input=" + input, "output=" + input, "booklet=true", "tmpfile=" + info}).exitCode,
            0);
  EXPECT_EQ(readFile(input), before);
  EXPECT_FALSE(fileExists(info));
}

TEST_F(RendererRunTest, TracesTheRunWhileTheMarkerExists) {
  // The marker has to exist before the program starts. It is created empty, so the last check can
  // compare its whole content with the single line the run registers there.
  testsupport::writeFile(marker, "");
  testsupport::ProcessResult r = run({"input=" + input, "output=" + output, "booklet=true"});
  std::string log = readFile(logs.file("renderer.log"));
  // Whole-string equality: the line naming the log is all a traced run may print to standard
  // error.
  EXPECT_EQ(r.err, "renderer.log Logfile Path : " + logs.file("renderer.log") + "\n");
  EXPECT_NE(log.find("<+Main:Main+>"), std::string::npos) << log;
  EXPECT_NE(log.find("Src file =" + input + " Dest file =" + output + " Return code =True"),
            std::string::npos);
  EXPECT_NE(log.find("Page Count =8"), std::string::npos);
  EXPECT_NE(log.find("4, 5, 0, 3, 2, 0, 0, 1, "), std::string::npos);
  EXPECT_EQ(readFile(marker), "renderer.log=" + logs.file("renderer.log"));
}

TEST_F(RendererRunTest, InstalledProgramImposesABooklet) {
  struct stat st;
  // lstat also succeeds on a dangling symbolic link, so anything at that path skips the test.
  if (lstat("/tmp/startlog", &st) == 0) {
    GTEST_SKIP() << "/tmp/startlog exists; the installed program would trace and register there";
  }
  EXPECT_EQ(run({"input=" + input, "output=" + output, "booklet=true"}, RENDERER_PATH).exitCode, 0);
  EXPECT_EQ(pdftools::pdfInfo(output).pages, 8);
}

// A job with no layout, watermark or similar option is not an error, but neither the PDF nor the
// page information may appear.
TEST_F(RendererRunTest, NothingSwitchedOnWritesNothing) {
  EXPECT_EQ(run({"input=" + input, "output=" + output, "tmpfile=" + info}).exitCode, 0);
  EXPECT_FALSE(fileExists(output));
  EXPECT_FALSE(fileExists(info));
}

// A 2 x 2 poster of a Letter page at 72 dpi (a pixel a point, y from the
// top): the enlargement 1.8353 fills the width exactly and leaves a band
// of 29.7 points at the top of the upper tiles; the 25.2-point margin is
// white but for the crop marks.
class PosterRunTest : public RendererRunTest {
 protected:
  // Replaces the base SetUp without calling it, so the input is one page with a grey background.
  // The tiles are rendered once here and shared by the checks. The printable width of a tile is
  // 612 - 2 x 25.2 = 561.6, and two of them over 612 give the factor 1.8353. The enlarged height
  // is 1453.5 of the 1483.2 points available, which leaves the 29.7-point band.
  void SetUp() override {
    testpdf::DocSpec spec = testpdf::pages(1);
    spec.background = true;
    ASSERT_TRUE(testpdf::writePdf(input, spec));
    testsupport::ProcessResult r =
        run({"input=" + input, "output=" + output, "poster=true", "poster-size=2", "cropmarks=1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(pdftools::pdfInfo(output).pages, 4);
    for (int page = 1; page <= 4; ++page) {
      ASSERT_TRUE(pdftools::rasterize(output, page, 72, tiles[page - 1])) << page;
      // The fixed size makes a pixel equal a point, so the coordinates in the tests below can be
      // read as points and stay inside the raster.
      ASSERT_EQ(tiles[page - 1].width, 612);
      ASSERT_EQ(tiles[page - 1].height, 792);
    }
  }
  // Pages count from 1, the array from 0. On a mismatch it adds a failure with the place and the
  // colour found, which the EXPECT_TRUE around the call could not report.
  bool shows(int page, int x, int y, testpdf::Rgb color) {
    testpdf::Rgb found = tiles[page - 1].at(x, y);
    bool ok = pdftools::near(found, color);
    if (!ok) {
      ADD_FAILURE() << "page " << page << " at (" << x << ", " << y << "): " << found.r << " "
                    << found.g << " " << found.b;
    }
    return ok;
  }
  bool white(int page, int x, int y) { return shows(page, x, y, {255, 255, 255}); }

  pdftools::Raster tiles[4];
  const testpdf::Rgb grey = testpdf::backgroundColor();
};

TEST_F(PosterRunTest, EachTileShowsItsQuarterOfThePage) {
  // Top left, top right, bottom left, bottom right: each its corner colour
  // at the outer corner of its printable area, the page's grey inside.
  EXPECT_TRUE(shows(1, 100, 150, cornerColor(Corner::kTopLeft)));
  EXPECT_TRUE(shows(2, 500, 150, cornerColor(Corner::kTopRight)));
  EXPECT_TRUE(shows(3, 100, 650, cornerColor(Corner::kBottomLeft)));
  EXPECT_TRUE(shows(4, 500, 650, cornerColor(Corner::kBottomRight)));
  for (int page = 1; page <= 4; ++page) EXPECT_TRUE(shows(page, 306, 400, grey)) << page;
  // No tile shows another's corner.
  EXPECT_TRUE(shows(1, 500, 650, grey));
  EXPECT_TRUE(shows(4, 100, 150, grey));
}

TEST_F(PosterRunTest, TheUpperTilesEndInAWhiteBandAboveTheEnlargedPage) {
  for (int page : {1, 2}) {
    // The band runs from 25.2 to 54.9, so y 40 is inside it and y 70 is already on the page. On
    // the lower tiles the page continues from the tile above, so y 40 is grey there.
    EXPECT_TRUE(white(page, 306, 40)) << page;
    EXPECT_TRUE(shows(page, 306, 70, grey)) << page;
  }
  for (int page : {3, 4}) EXPECT_TRUE(shows(page, 306, 40, grey)) << page;
}

TEST_F(PosterRunTest, TheMarginIsClippedWhereTheEnlargedPageGoesOn) {
  // Where a neighbour's part of the page would show without the clip.
  EXPECT_TRUE(white(1, 600, 400));
  EXPECT_TRUE(white(1, 306, 781));
  EXPECT_TRUE(white(2, 12, 400));
  EXPECT_TRUE(white(3, 306, 12));
  EXPECT_TRUE(white(4, 12, 400));
}

TEST_F(PosterRunTest, CropMarksStandOutsideEachCornerOfThePrintableArea) {
  struct Mark {
    int x, y;
  };
  // Each corner: its horizontal mark, its vertical mark.
  const Mark marks[] = {{13, 25},  {25, 13},  {13, 767},  {25, 778},
                        {598, 25}, {587, 13}, {598, 767}, {587, 778}};
  for (int page = 1; page <= 4; ++page) {
    for (const Mark& m : marks) {
      // The marks are thin lines that may be smoothed over neighbouring pixels, so the darkest
      // pixel within one of the point is tested instead of an exact colour.
      EXPECT_LT(tiles[page - 1].darkestNear(m.x, m.y, 1), 128)
          << "page " << page << " at " << m.x << ", " << m.y;
    }
    // The gap at the corner and the margin beyond the marks are white.
    EXPECT_TRUE(white(page, 22, 22));
    EXPECT_TRUE(white(page, 12, 12));
    EXPECT_TRUE(white(page, 600, 780));
  }
}

TEST_F(RendererRunTest, HolePunchRightToLeftTurnsEveryPage) {
  testpdf::DocSpec spec = testpdf::pages(3);
  // The second page brings its own /Rotate of 90, and the loop expects the same half turn of it as
  // of the plain pages, in unchanged page order.
  spec.pages[1].rotate = 90;
  ASSERT_TRUE(testpdf::writePdf(input, spec));
  run({"input=" + input, "output=" + output, "holepunch=true", "rtl=1"});
  EXPECT_TRUE(pdftools::qpdfCheck(output));
  ASSERT_EQ(shownPages(output), (std::vector<int>{1, 2, 3}));
  for (int page = 1; page <= 3; ++page) {
    EXPECT_TRUE(corner(page, Corner::kTopRight, Corner::kBottomLeft)) << page;
    EXPECT_TRUE(corner(page, Corner::kBottomLeft, Corner::kTopRight)) << page;
    EXPECT_TRUE(corner(page, Corner::kBottomRight, Corner::kTopLeft)) << page;
  }
}

TEST_F(RendererRunTest, HolePunchLeftToRightCopiesThePagesAsTheyAre) {
  run({"input=" + input, "output=" + output, "holepunch=true"});
  ASSERT_EQ(shownPages(output), (std::vector<int>{1, 2, 3, 4, 5}));
  for (int page : {1, 5}) {
    EXPECT_TRUE(corner(page, Corner::kBottomLeft, Corner::kBottomLeft)) << page;
    EXPECT_TRUE(corner(page, Corner::kTopRight, Corner::kTopRight)) << page;
  }
}

TEST_F(RendererRunTest, WatermarkTextIsTextWithItsFontEmbedded) {
  // A page large enough for the whole diagonal line.
  ASSERT_TRUE(testpdf::writePdf(input, testpdf::pages(2, 1400, 1400)));
  run({"input=" + input, "output=" + output, "holepunch=true", "watermark=true"});
  std::string check;
  EXPECT_TRUE(pdftools::qpdfCheck(output, &check)) << check;
  for (int page : {1, 2}) {
    EXPECT_NE(pdftools::rawCharacters(output, page).find("ThisIsWatermarkAndPosterTest"),
              std::string::npos)
        << page;
  }
  // name type encoding emb sub: "Arial" is Liberation Sans, embedded.
  int embedded = 0;
  for (const std::string& font : pdftools::listing({"pdffonts", output}, 0, 5)) {
    embedded += font.find("LiberationSans TrueType WinAnsi yes yes") != std::string::npos;
  }
  // Two pages carry the watermark but the font is listed once, so both must share one embedded
  // font instead of adding a copy each.
  EXPECT_EQ(embedded, 1);
}

TEST_F(RendererRunTest, WatermarkOnAPosterIsEnlargedWithTheTiles) {
  ASSERT_TRUE(testpdf::writePdf(input, testpdf::pages(1)));
  run({"input=" + input, "output=" + output, "poster=true", "poster-size=2", "watermark=true"});
  ASSERT_EQ(pdftools::pdfInfo(output).pages, 4);
  // The line starts at (50, 50) of the page: on the bottom-left tile, at
  // 25.2 + 50 x 1.8353 = 117 points from its bottom edge, where its first
  // word's box ends (pdftotext boxes turned words by their glyphs' boxes,
  // so their left edges say little).
  const pdftools::WordBox* first = nullptr;
  std::vector<pdftools::WordBox> words = pdftools::wordBoxes(output, 3);
  for (const pdftools::WordBox& w : words) {
    // Only the beginning of the word is compared, because turned text may be split into several
    // words. If more than one matches, the last is kept.
    if (w.word.rfind("Th", 0) == 0) first = &w;
  }
  ASSERT_NE(first, nullptr) << pdftools::rawCharacters(output, 3);
  // Boxes are measured from the top, so 117 points above the bottom edge is 792 - 117 = 675.
  EXPECT_NEAR(first->yMax, 792 - 117, 3);
}

// What renderer refuses: each case leaves one "ERROR: " line, exits 0
// (as every run does) and writes no PDF.
class RefusalRunTest : public RendererRunTest {
 protected:
  // The comparison covers all of standard error, so a second message or a stray warning fails too.
  // The output must not exist before the run, since the last check can't tell an old file from a
  // new one.
  void expectRefused(const testsupport::ProcessResult& r, const std::string& message) {
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "ERROR: " + message + "\n");
    EXPECT_FALSE(fileExists(output));
  }
};

TEST_F(RefusalRunTest, AnOutputThatIsAFifoIsNeitherWaitedForNorRemoved) {
  ASSERT_EQ(mkfifo(output.c_str(), 0600), 0);
  for (const char* second : {"manualduplex=false", "manualduplex=true"}) {
    testsupport::ProcessSpec spec;
    spec.argv = {RENDERER_UNDER_TEST_PATH, "input=" + input, "output=" + output, "booklet=true",
                 second};
    spec.env = testsupport::filterEnv(logs.path());
    // Opening a FIFO for writing blocks until something reads from it. The time limit turns such a
    // wait into a failed check instead of a test that hangs.
    spec.timeoutSeconds = 20;
    testsupport::ProcessResult r = testsupport::runProcess(spec);
    EXPECT_FALSE(r.timedOut) << second;
    EXPECT_EQ(r.exitCode, 0) << second;
    EXPECT_EQ(r.err, "ERROR: Not a regular file, so no PDF is written to it: " + output + "\n");
    struct stat st;
    // The FIFO must still be there and still be a FIFO: a clean-up after the refusal may not
    // delete it, nor may a regular file take its place. expectRefused does not fit here because
    // the output path exists.
    ASSERT_EQ(lstat(output.c_str(), &st), 0) << second;
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << second;
    EXPECT_EQ(folder(), (std::vector<std::string>{"in.pdf", "out.pdf"})) << second;
  }
}

TEST_F(RefusalRunTest, APageInfoPathThatIsNoRegularFileIsNotWrittenTo) {
  std::string fifo = dir.file("fifo"), folderPath = dir.file("folder");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(mkdir(folderPath.c_str(), 0700), 0);
  // Only the page information is refused, so the PDF is still expected with its 8 pages. The FIFO
  // would block a plain open and the folder would fail it, yet both must give the same message.
  for (const std::string& path : {fifo, folderPath}) {
    testsupport::ProcessSpec spec;
    spec.argv = {RENDERER_UNDER_TEST_PATH, "input=" + input, "output=" + output, "booklet=true",
                 "tmpfile=" + path};
    spec.env = testsupport::filterEnv(logs.path());
    spec.timeoutSeconds = 20;
    testsupport::ProcessResult r = testsupport::runProcess(spec);
    EXPECT_FALSE(r.timedOut) << path;
    EXPECT_EQ(r.exitCode, 0) << path;
    EXPECT_EQ(r.err, "ERROR: Not a regular file, so the page information is not written to it: " +
                         path + "\n");
    // The PDF itself is fine.
    EXPECT_EQ(pdftools::pdfInfo(output).pages, 8) << path;
  }
}

TEST_F(RefusalRunTest, APageTreeFiftyThousandLevelsDeep) {
  // Walking this tree with one nested call per level could exhaust the stack, so the test expects
  // a message at the limit and a normal exit rather than a crash.
  ASSERT_TRUE(testpdf::writePageTreeChainPdf(input, 50000));
  expectRefused(run({"input=" + input, "output=" + output, "booklet=true"}),
                "The page tree of " + input + " is nested more than 1000 levels deep.");
}

TEST_F(RefusalRunTest, FiftyThousandFormsEachNamingTheNext) {
  // Here the depth lies in the objects a page draws and not in the page tree, so it is met while
  // page 1 is being copied and the message names that page.
  ASSERT_TRUE(testpdf::writeFormChainPdf(input, 50000));
  expectRefused(run({"input=" + input, "output=" + output, "holepunch=true"}),
                "Page 1 of the PDF nests its objects more than 1000 levels deep; nothing is "
                "written to " +
                    output + ".");
}

TEST_F(RefusalRunTest, ASourceOfMoreThanFourThousandPages) {
  ASSERT_TRUE(testpdf::writeManyPagesPdf(input, 4001));
  // The refused job comes first because expectRefused needs the output to be absent; the accepted
  // one then creates it.
  expectRefused(run({"input=" + input, "output=" + output, "holepunch=true"}, RENDERER_PATH),
                input + " has more than 4000 pages.");
  // The limit itself is printed.
  ASSERT_TRUE(testpdf::writeManyPagesPdf(input, 4000));
  testsupport::ProcessResult r =
      run({"input=" + input, "output=" + output, "holepunch=true"}, RENDERER_PATH);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(pdftools::qpdfPageCount(output), 4000);
}

TEST_F(RefusalRunTest, APosterOfMoreThanFourThousandPagesAlsoWithManualDuplex) {
  // The limit applies to the pages produced: 41 pages at 10 x 10 tiles make 4100, though 41 source
  // pages are few. Forty would give exactly 4000.
  ASSERT_TRUE(testpdf::writeManyPagesPdf(input, 41));
  expectRefused(run({"input=" + input, "output=" + output, "poster=true", "poster-size=10"}),
                "The job has more than 4000 pages; nothing is written to " + output + ".");
  testsupport::ProcessResult r = run({"input=" + input, "output=" + output, "poster=true",
                                      "poster-size=10", "manualduplex=true", "number-up=16"});
  // With manual duplex the poster goes to an intermediate file first, and the message names that
  // file. Its name continues after ".tmp.", so only the start of the message is compared.
  EXPECT_EQ(
      r.err.rfind(
          "ERROR: The job has more than 4000 pages; nothing is written to " + output + ".tmp.", 0),
      0u)
      << r.err;
  EXPECT_EQ(folder(), (std::vector<std::string>{"in.pdf"}));
}

// A file size limit makes the write fail part-way, as a full disk does.
TEST_F(RefusalRunTest, AFailedWriteLeavesNoPartOfThePdf) {
  testsupport::ProcessSpec spec;
  // The shell passes $0 and "$@" to exec, which replaces the shell by the renderer with the file
  // size limit still in force. Ignoring XFSZ survives the exec too; otherwise the signal would
  // kill the program at the limit, and no write would ever return the error this test is about.
  spec.argv = {"/bin/sh",
               "-c",
               "trap '' XFSZ; ulimit -f 8; exec \"$0\" \"$@\"",
               RENDERER_UNDER_TEST_PATH,
               "input=" + input,
               "output=" + output,
               "booklet=true"};
  spec.env = testsupport::filterEnv(logs.path());
  expectRefused(testsupport::runProcess(spec), "Unable to write the PDF " + output + ".");
  // The bytes written before the limit was reached must be removed along with the file.
  EXPECT_EQ(folder(), (std::vector<std::string>{"in.pdf"}));
}

}  // namespace
