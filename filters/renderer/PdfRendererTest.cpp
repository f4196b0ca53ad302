// Tests of the PDF engine on generated PDFs, checked with qpdf and poppler.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "PdfRenderer.h"
#include "PdfTools.h"
#include "TestPdf.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

using testpdf::Corner;
using testpdf::cornerColor;
using testsupport::fileExists;

// Drives the PDF engine through whole render runs in a temporary directory and judges the written
// file with outside tools, so the checks rest on what other programs read from it. A run opens
// with engBeginRender, wraps drawing in engBeginPage and engEndPage, and closes with engEndRender;
// tests inspect the output after that last call, since the file is complete only then. The fixture
// supplies one source path and one output path. A derived fixture keeps an engine with page 1
// already open, for the tests that draw text.
class PdfRendererTest : public ::testing::Test {
 protected:
  // Overwrites the same source.pdf on each call, so a test has one generated source at a time. A
  // failed write is recorded but does not stop the test.
  std::string source(const testpdf::DocSpec& spec) {
    std::string path = dir.file("source.pdf");
    EXPECT_TRUE(testpdf::writePdf(path, spec));
    return path;
  }
  // The colour near a corner of page 1 of a PDF.
  testpdf::Rgb cornerOf(const std::string& path, Corner corner) {
    // Samples 5 % in from the page's edges. fy counts from the top, so the top corners take 0.05,
    // unlike PDF coordinates, which grow upwards.
    double fx = corner == Corner::kBottomLeft || corner == Corner::kTopLeft ? 0.05 : 0.95;
    double fy = corner == Corner::kTopLeft || corner == Corner::kTopRight ? 0.05 : 0.95;
    // Starts at -1, which no real colour channel holds, so a failed read is not taken for black.
    testpdf::Rgb color{-1, -1, -1};
    EXPECT_TRUE(pdftools::pixelAt(path, 1, fx, fy, color));
    return color;
  }

  // Must be declared before out, whose initialiser uses it. It is also destroyed after the members
  // of derived fixtures, so an engine held there is gone before the directory is.
  testsupport::TempDir dir;
  std::string out = dir.file("out.pdf");
};

TEST_F(PdfRendererTest, OpensTheSourceAndReportsItsPages) {
  testpdf::DocSpec spec = testpdf::pages(2);
  // The third page is stored with a quarter turn. The engine reports the rotation beside the
  // unturned size, so width stays 300 and height 400.
  spec.pages.push_back({300, 400, 90});
  PdfRenderer engine;
  ASSERT_TRUE(engine.engBeginRender(source(spec), out));
  EXPECT_EQ(engine.engGetSourcePageCount(), 3);
  PageRect rect = engine.engGetSourcePageSize(3, 1);
  EXPECT_EQ(rect.xLeft, 0.0);
  EXPECT_EQ(rect.yTop, 0.0);
  EXPECT_EQ(rect.width, 300.0);
  EXPECT_EQ(rect.height, 400.0);
  EXPECT_EQ(rect.rotation, 90);
  // Page numbers start at 1: with three pages, 0 and -1 lie before the range and 4 just past it.
  for (int page : {0, 4, -1}) {
    PageRect none = engine.engGetSourcePageSize(page, 0);
    EXPECT_EQ(none.width + none.height + none.xLeft + none.yTop + none.rotation, 0.0) << page;
  }
  // A box number the engine does not know gives an empty rectangle even though the page exists.
  PageRect noBox = engine.engGetSourcePageSize(1, 7);
  EXPECT_EQ(noBox.width, 0.0);
  engine.engEndRender();
}

TEST_F(PdfRendererTest, EveryDestinationPageHasTheMediaBoxOfSourcePageOne) {
  // The two source pages differ in size, so a destination page that took its size from the page
  // drawn on it would measure 300 by 400 and fail.
  testpdf::DocSpec spec = testpdf::pages(1, 500, 700);
  spec.pages.push_back({300, 400, 0});
  std::string src = source(spec);
  {
    PdfRenderer engine;
    ASSERT_TRUE(engine.engBeginRender(src, out));
    // Destination pages follow the order of the calls, not the number passed: source page 2 is
    // drawn first and so becomes output page 1.
    for (int page : {2, 1}) {
      EXPECT_TRUE(engine.engBeginPage(page));
      EXPECT_TRUE(engine.engRenderPage(page));
      EXPECT_TRUE(engine.engEndPage());
    }
    engine.engEndRender();
  }
  EXPECT_TRUE(pdftools::qpdfCheck(out));
  EXPECT_EQ(pdftools::pdfInfo(out).pages, 2);
  for (int page : {1, 2}) {
    double w = 0, h = 0;
    ASSERT_TRUE(pdftools::pageSize(out, page, w, h));
    EXPECT_EQ(w, 500);
    EXPECT_EQ(h, 700);
  }
  EXPECT_EQ(pdftools::shownPageNumber(out, 1), 2);
  EXPECT_EQ(pdftools::shownPageNumber(out, 2), 1);
}

TEST_F(PdfRendererTest, BrokenSourceGivesNoDestinationAndDrawsNothing) {
  std::string broken = dir.file("broken.pdf");
  ASSERT_TRUE(testpdf::writeBrokenPdf(broken));
  PdfRenderer engine;
  EXPECT_FALSE(engine.engBeginRender(broken, out));
  EXPECT_EQ(engine.engGetSourcePageCount(), 0);
  // After a failed begin each drawing call must refuse by its return value, and engEndRender must
  // still be callable without creating the file.
  EXPECT_FALSE(engine.engBeginPage(1));
  EXPECT_FALSE(engine.engRenderPage(1));
  EXPECT_FALSE(engine.engSaveState());
  EXPECT_FALSE(engine.engDrawLine({0, 0}, {1, 1}));
  EXPECT_FALSE(engine.engEndPage());
  engine.engEndRender();
  EXPECT_FALSE(fileExists(out));
}

TEST_F(PdfRendererTest, MissingSourceGivesNoDestination) {
  PdfRenderer engine;
  EXPECT_FALSE(engine.engBeginRender(dir.file("absent.pdf"), out));
  engine.engEndRender();
  EXPECT_FALSE(fileExists(out));
}

TEST_F(PdfRendererTest, SourceWithoutPagesIsCountedButNotWritten) {
  std::string empty = dir.file("empty.pdf");
  ASSERT_TRUE(testpdf::writeZeroPagePdf(empty));
  PdfRenderer engine;
  // A readable PDF with no pages has no page 1 to take the media box from, so the begin fails
  // although the source itself can be opened.
  EXPECT_FALSE(engine.engBeginRender(empty, out));
  EXPECT_EQ(engine.engGetSourcePageCount(), 0);
  engine.engEndRender();
  EXPECT_FALSE(fileExists(out));
}

TEST_F(PdfRendererTest, NoPagesGiveAValidEmptyPdf) {
  PdfRenderer engine;
  // A run that begins and ends with no page between still has to leave a well-formed file.
  ASSERT_TRUE(engine.engBeginRender(source(testpdf::pages(2)), out));
  engine.engEndRender();
  std::string check;
  EXPECT_TRUE(pdftools::qpdfCheck(out, &check)) << check;
  EXPECT_EQ(pdftools::qpdfPageCount(out), 0);
}

TEST_F(PdfRendererTest, PageZeroDrawsNothingAndPagesPastTheEndFail) {
  PdfRenderer engine;
  ASSERT_TRUE(engine.engBeginRender(source(testpdf::pages(1)), out));
  ASSERT_TRUE(engine.engBeginPage(1));
  // Zero and negative numbers mean a deliberately blank sheet and count as success, which suits
  // calculators that return source page 0 when there is nothing to show. Page 2 of a one-page
  // source is an error instead.
  EXPECT_TRUE(engine.engRenderPage(0));
  EXPECT_TRUE(engine.engRenderPage(-3));
  EXPECT_FALSE(engine.engRenderPage(2));
  EXPECT_TRUE(engine.engEndPage());
  engine.engEndRender();
  EXPECT_EQ(pdftools::pdfInfo(out).pages, 1);
  // The marker number 0 shows that none of the three calls, the failing one included, put a source
  // page on the sheet.
  EXPECT_EQ(pdftools::shownPageNumber(out, 1), 0);
}

TEST_F(PdfRendererTest, QuarterTurnSwapsThePageRectUntilRestore) {
  PdfRenderer engine;
  ASSERT_TRUE(engine.engBeginRender(source(testpdf::pages(1, 612, 792)), out));
  ASSERT_TRUE(engine.engBeginPage(1));
  PageRect rect;
  // An arbitrary marker: getPageRect must fill in the size and leave the caller's rotation as it
  // was.
  rect.rotation = 5;
  engine.getPageRect(rect);
  EXPECT_EQ(rect.width, 612);
  EXPECT_EQ(rect.height, 792);
  EXPECT_EQ(rect.rotation, 5);
  TransformationMatrix matrix;
  matrix.setRotation(90);
  // The state is saved before the matrix is set, because the swap of width and height is undone by
  // the matching restore.
  engine.engSaveState();
  engine.engSetCTM(&matrix);
  engine.getPageRect(rect);
  EXPECT_EQ(rect.width, 792);
  EXPECT_EQ(rect.height, 612);
  engine.engRestoreState();
  engine.getPageRect(rect);
  EXPECT_EQ(rect.width, 612);
  EXPECT_EQ(rect.height, 792);
  engine.engEndPage();
  engine.engEndRender();
}

TEST_F(PdfRendererTest, HalfTurnPutsThePageUpsideDownInItsOwnBox) {
  PdfRenderer engine;
  ASSERT_TRUE(engine.engBeginRender(source(testpdf::pages(1)), out));
  ASSERT_TRUE(engine.engBeginPage(1));
  TransformationMatrix matrix;
  // The half turn needs the page's own box, so that the turned page lands back inside it instead
  // of beside it.
  matrix.setHalfTurn(engine.engGetSourcePageSize(1, 1));
  engine.engSaveState();
  engine.engSetCTM(&matrix);
  engine.engRenderPage(1);
  engine.engRestoreState();
  engine.engEndPage();
  engine.engEndRender();
  EXPECT_TRUE(pdftools::near(cornerOf(out, Corner::kTopRight), cornerColor(Corner::kBottomLeft)));
  EXPECT_TRUE(pdftools::near(cornerOf(out, Corner::kBottomLeft), cornerColor(Corner::kTopRight)));
  // The third corner tells a turn from a mirroring across the diagonal, which would also exchange
  // the first two but leave top left in place.
  EXPECT_TRUE(pdftools::near(cornerOf(out, Corner::kTopLeft), cornerColor(Corner::kBottomRight)));
}

TEST_F(PdfRendererTest, HalfTurnUsesTheAngleFactorTwentyTwoOverTwelveSixty) {
  PdfRenderer engine;
  ASSERT_TRUE(engine.engBeginRender(source(testpdf::pages(1)), out));
  ASSERT_TRUE(engine.engBeginPage(1));
  TransformationMatrix matrix;
  // The offset is applied before the turn: x becomes 612 x 0.9999992 - 792 x 0.0012645, about
  // 610.998.
  matrix.setOffset({-612, -792});
  matrix.setRotation(180);
  engine.engSetCTM(&matrix);
  engine.engEndPage();
  engine.engEndRender();
  // 180 x 22/1260 radians is 0.0725 degrees past a half turn, so the
  // translation is (610.998, 792.773) where pi would give (612, 792).
  std::string pdf = testsupport::readFile(out);
  // Looks for the operator in the file's raw bytes, so the test relies on page content being
  // written uncompressed and on numbers having at most five decimals. A change to either breaks it
  // without any change of geometry.
  EXPECT_NE(pdf.find("-1 -0.00126 0.00126 -1 610.99809 792.77319 cm"), std::string::npos);
}

TEST_F(PdfRendererTest, PageWithABoxOffTheOriginIsPlacedAtTheOrigin) {
  testpdf::DocSpec spec = testpdf::pages(1);
  // One origin is positive and the other negative, so that a shift with the wrong sign on either
  // axis shows up.
  spec.originX = 100;
  spec.originY = -50;
  PdfRenderer engine;
  ASSERT_TRUE(engine.engBeginRender(source(spec), out));
  PageRect rect = engine.engGetSourcePageSize(1, 0);
  EXPECT_EQ(rect.xLeft, 0.0);
  EXPECT_EQ(rect.yTop, 0.0);
  EXPECT_EQ(rect.width, 612.0);
  ASSERT_TRUE(engine.engBeginPage(1));
  engine.engRenderPage(1);
  engine.engEndPage();
  engine.engEndRender();
  double w = 0, h = 0;
  ASSERT_TRUE(pdftools::pageSize(out, 1, w, h));
  EXPECT_EQ(w, 612);
  EXPECT_EQ(h, 792);
  for (Corner c : {Corner::kBottomLeft, Corner::kTopRight}) {
    // Two opposite corners in their own colours prove that the drawn content moved along with the
    // reported box.
    EXPECT_TRUE(pdftools::near(cornerOf(out, c), cornerColor(c)));
  }
}

TEST_F(PdfRendererTest, LinesClipsAndAlphaMakeAValidPage) {
  PdfRenderer engine;
  ASSERT_TRUE(engine.engBeginRender(source(testpdf::pages(1)), out));
  ASSERT_TRUE(engine.engBeginPage(1));
  engine.engSaveState();
  // PageRect lists height before width: this is a 612 by 792 page less 25.2 on each side, 741.6
  // high and 561.6 wide. The save and restore around it keep the clip off the lines drawn later.
  engine.engSetClipRectPath({25.2, 25.2, 741.6, 561.6, 0});
  engine.engRenderPage(1);
  engine.engRestoreState();
  engine.engSetLineParam({255, 0, 0, 0.5f}, 2.0);
  EXPECT_TRUE(engine.engDrawLine({0, 0}, {612, 792}));
  // Goes back to full opacity after the half-transparent line, so both changes of alpha are
  // written into the page.
  engine.engSetLineParam({0, 0, 0, 1.0f}, 1.0);
  EXPECT_TRUE(engine.engDrawLineSegments({{10, 10}, {20, 10}, {30, 30}}, 3));
  // A count of 1 makes no segment, and a count of 100 is more than the one point supplied; both
  // are refused.
  EXPECT_FALSE(engine.engDrawLineSegments({{10, 10}, {20, 10}}, 1));
  EXPECT_FALSE(engine.engDrawLineSegments({{10, 10}}, 100));
  EXPECT_EQ(engine.engDrawShape({0, 0, 792, 612, 0}, {0, 100}, {0, 0, 396, 306, 0},
                                {{0, 0}, {10, 10}}, 2),
            1.0);
  engine.drawOffset({12.7, 30.2});
  engine.drawRect({100, 100, 50, 50, 0}, true);
  engine.engSaveState();  // left open: the page is closed for it
  engine.engEndPage();
  engine.engEndRender();
  std::string check;
  EXPECT_TRUE(pdftools::qpdfCheck(out, &check)) << check;
  testpdf::Rgb color;
  // Only asks whether the page can be rasterised at all; the colour found is not compared.
  EXPECT_TRUE(pdftools::pixelAt(out, 1, 0.5, 0.5, color));
  // Drawing outside a page does nothing.
  EXPECT_FALSE(engine.engDrawLine({0, 0}, {1, 1}));
  EXPECT_EQ(engine.engDrawShape({}, {}, {}, {{0, 0}, {1, 1}}, 2), 0.0);
}

TEST_F(PdfRendererTest, PagesKeepTheirFontsAndImages) {
  testpdf::DocSpec spec = testpdf::pages(3);
  spec.heavy = true;
  std::string src = source(spec);
  PdfRenderer engine;
  ASSERT_TRUE(engine.engBeginRender(src, out));
  // Drawn out of order, so fonts and images must travel with their own page and not by position.
  for (int page : {3, 1, 2}) {
    engine.engBeginPage(page);
    engine.engRenderPage(page);
    engine.engEndPage();
  }
  engine.engEndRender();
  // pdffonts: name type encoding emb sub uni; pdfimages: type to interp.
  EXPECT_EQ(pdftools::listing({"pdffonts", out}, 0, 6), pdftools::listing({"pdffonts", src}, 0, 6));
  // Skips the first two columns, page and image number, because they depend on the page order,
  // which differs here. For the fonts the object numbers are left out for a similar reason.
  auto images = pdftools::listing({"pdfimages", "-list", out}, 2, 8);
  EXPECT_EQ(images.size(), 3u);
  EXPECT_EQ(images, pdftools::listing({"pdfimages", "-list", src}, 2, 8));
}

TEST_F(PdfRendererTest, RefusesToWriteOverTheSource) {
  std::string src = source(testpdf::pages(1));
  std::string before = testsupport::readFile(src);
  {
    PdfRenderer engine;
    // The result is not checked here: the test demands only that no page can be begun and that the
    // source's bytes survive.
    engine.engBeginRender(src, src);
    EXPECT_FALSE(engine.engBeginPage(1));
    engine.engEndRender();
  }
  // Read after the engine's destructor has run, so clean-up there is covered as well.
  EXPECT_EQ(testsupport::readFile(src), before);
}

TEST_F(PdfRendererTest, DoesNotWriteThroughALink) {
  std::string victim = dir.file("victim");
  testsupport::writeFile(victim, "precious");
  // Asserted, since without the link in place the rest of the test would prove nothing.
  ASSERT_EQ(symlink(victim.c_str(), out.c_str()), 0);
  PdfRenderer engine;
  engine.engBeginRender(source(testpdf::pages(1)), out);
  EXPECT_FALSE(engine.engBeginPage(1));
  engine.engEndRender();
  EXPECT_EQ(testsupport::readFile(victim), "precious");
}

TEST_F(PdfRendererTest, UnfinishedDestinationIsRemoved) {
  {
    PdfRenderer engine;
    ASSERT_TRUE(engine.engBeginRender(source(testpdf::pages(1)), out));
    engine.engBeginPage(1);
    // The file already exists while the page is open, so its absence below means it was removed
    // and not that it was never made.
    EXPECT_TRUE(fileExists(out));
  }
  EXPECT_FALSE(fileExists(out));
}

// qpdf hands back no object for a copy of the page tree; a page whose
// resources name it (a damaged file after repair) once crashed the engine
// when the destination was closed.
TEST_F(PdfRendererTest, ResourcesNamingThePageTreeAreDrawnWithoutIt) {
  std::string src = dir.file("tree.pdf");
  ASSERT_TRUE(testpdf::writePageTreeInResourcesPdf(src, 2));
  {
    PdfRenderer engine;
    ASSERT_TRUE(engine.engBeginRender(src, out));
    for (int page : {2, 1}) {
      ASSERT_TRUE(engine.engBeginPage(page));
      EXPECT_TRUE(engine.engRenderPage(page));
      EXPECT_TRUE(engine.engEndPage());
    }
    engine.engEndRender();
  }
  std::string check;
  EXPECT_TRUE(pdftools::qpdfCheck(out, &check)) << check;
  EXPECT_EQ(pdftools::shownPageNumber(out, 1), 2);
  EXPECT_EQ(pdftools::shownPageNumber(out, 2), 1);
  // Dropped unfinished, too.
  PdfRenderer engine;
  // Covers the other way out: the engine is destroyed with a page open and engEndRender never
  // called, after a page with such resources was drawn.
  ASSERT_TRUE(engine.engBeginRender(src, dir.file("dropped.pdf")));
  engine.engBeginPage(1);
  engine.engRenderPage(2);
}

// Draws texts on page 1 of a one-page Letter source, one a call of draw.
class PdfRendererTextTest : public PdfRendererTest {
 protected:
  // The source page is drawn beneath the text, so each output also holds that page's own words and
  // font. A failed assertion here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(engine.engBeginRender(source(testpdf::pages(1)), out));
    ASSERT_TRUE(engine.engBeginPage(1));
    engine.engRenderPage(1);
  }
  void finish() {
    engine.engEndPage();
    engine.engEndRender();
  }
  // Call it after finish(). The pointer leads into words, which the next call replaces, so use one
  // result before asking for another. A missing word records a failure and returns null, which
  // callers check before reading the box.
  const pdftools::WordBox* word(const std::string& text) {
    words = pdftools::wordBoxes(out, 1);
    for (const pdftools::WordBox& w : words) {
      if (w.word == text) return &w;
    }
    ADD_FAILURE() << text << " not found";
    return nullptr;
  }

  PdfRenderer engine;
  std::vector<pdftools::WordBox> words;
};

TEST_F(PdfRendererTextTest, TextStartsOnItsBaselineAtThePointGiven) {
  engine.engSetTextMode("Arial", 24, 0, Color{0, 0, 0, 1.0f});
  engine.engDrawText("Hello", {72, 400});
  finish();
  std::string check;
  EXPECT_TRUE(pdftools::qpdfCheck(out, &check)) << check;
  const pdftools::WordBox* hello = word("Hello");
  ASSERT_NE(hello, nullptr);
  // pdftotext boxes run from the page's top: the baseline is at 392, with
  // the font's ascent above it and its descent below.
  EXPECT_NEAR(hello->xMin, 72, 3);
  EXPECT_GT(392 - hello->yMin, 15);
  EXPECT_GT(hello->yMax, 392);
  EXPECT_LT(hello->yMax - 392, 8);
  std::vector<std::string> fonts = pdftools::listing({"pdffonts", out}, 0, 6);
  ASSERT_EQ(fonts.size(), 2u);  // the source's and the text's
  int embedded = 0;
  for (const std::string& font : fonts) {
    // Adds 1 for each matching font line. The two yes columns say that the font is embedded and
    // cut down to a subset, so text asked for in Arial is set in an embedded Liberation Sans.
    embedded += font.find("LiberationSans TrueType WinAnsi yes yes") != std::string::npos;
  }
  EXPECT_EQ(embedded, 1) << fonts[0] << "; " << fonts[1];
}

TEST_F(PdfRendererTextTest, TheTextAngleTurnsTheTextAboutItsStart) {
  // The angle is passed in degrees and turns counter-clockwise, so the word climbs the page.
  engine.engSetTextMode("Arial", 30, 90, Color{0, 0, 0, 1.0f});
  engine.engDrawText("Upwards", {300, 200});
  finish();
  const pdftools::WordBox* up = word("Upwards");
  ASSERT_NE(up, nullptr);
  EXPECT_GT(up->yMax - up->yMin, 3 * (up->xMax - up->xMin));
  // The word starts at the lower end of its box, at 792 - 200 = 592 from the top. Its baseline
  // stands at x 300 with the descenders to the right, hence the small allowance below.
  EXPECT_NEAR(up->yMax, 792 - 200, 3);
  EXPECT_LT(up->xMax, 300 + 8);
}

TEST_F(PdfRendererTextTest, TheBytesAreMacRoman) {
  engine.engSetTextMode("Times-Roman", 20, 0, Color{0, 0, 0, 1.0f});
  // In Mac Roman 8E is é and 80 is Ä; the output is compared as UTF-8. A hex escape runs on
  // through following hex digits, so the letters after each one must not be a to f.
  engine.engDrawText("caf\x8E \x80rger", {72, 600});
  finish();
  EXPECT_NE(pdftools::pageText(out, 1).find("caf\xC3\xA9 \xC3\x84rger"), std::string::npos);
}

TEST_F(PdfRendererTextTest, TextSettingsAreRestoredWithTheGraphicsState) {
  engine.engSetTextMode("Arial", 40, 0, Color{0, 0, 0, 1.0f});
  engine.engSaveState();
  engine.engSetTextMode("Arial", 8, 45, Color{255, 0, 0, 0.5f});
  engine.engDrawText("inner", {72, 700});
  engine.engRestoreState();
  engine.engDrawText("outer", {72, 300});
  finish();
  const pdftools::WordBox* outer = word("outer");
  ASSERT_NE(outer, nullptr);
  // At the inner setting of 8 points this word would be about 20 high even when slanted, so a
  // height above 30 needs the outer size of 40.
  EXPECT_GT(outer->yMax - outer->yMin, 30);
  EXPECT_LT(outer->yMax - outer->yMin, 3 * (outer->xMax - outer->xMin));
}

TEST_F(PdfRendererTextTest, TheSameTextOnEveryPageIsWrittenOnce) {
  engine.engSetTextMode("Arial", 50, 45, Color{255, 0, 0, 0.5f});
  for (int page = 1; page <= 3; ++page) {
    // Page 1 is already open from SetUp. Pages 2 and 3 exist only in the destination and show
    // source page 1 again.
    if (page > 1) {
      engine.engBeginPage(page);
      engine.engRenderPage(1);
    }
    engine.engDrawText("Repeated", {50, 50});
    engine.engEndPage();
  }
  engine.engEndRender();
  EXPECT_EQ(pdftools::qpdfPageCount(out), 3);
  for (int page = 1; page <= 3; ++page) {
    EXPECT_NE(pdftools::rawCharacters(out, page).find("Repeated"), std::string::npos) << page;
  }
  // pdffonts lists each font object once: one for the text of all pages.
  EXPECT_EQ(pdftools::listing({"pdffonts", out}, 0, 1).size(), 2u);
  std::string pdf = testsupport::readFile(out);
  EXPECT_EQ(pdf.rfind("%PDF-1.", 0), 0u);
  // Index 7 is the digit after "%PDF-1.". Transparency came with PDF 1.4, and the text here is
  // half transparent.
  EXPECT_GE(pdf[7], '4');
}

TEST_F(PdfRendererTextTest, TextWithoutSizeOrOutsideAPageDrawsNothing) {
  engine.engSetTextMode("Arial", 0, 0, Color{0, 0, 0, 1.0f});
  engine.engDrawText("no size", {72, 400});
  engine.engSetTextMode("Arial", 12, 0, Color{0, 0, 0, 1.0f});
  engine.engDrawText("", {72, 400});
  engine.engEndPage();
  engine.engDrawText("between pages", {72, 400});
  engine.engEndRender();
  EXPECT_TRUE(pdftools::qpdfCheck(out));
  // Size zero, an empty string and a call between pages all leave no trace: the only words are the
  // source page's own.
  EXPECT_EQ(pdftools::pageText(out, 1), "PAGE 1");
}

}  // namespace
