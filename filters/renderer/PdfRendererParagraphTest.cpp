// Tests of the engine's paragraph rows on real PDFs: each column's share of
// the frame and its spacing, the alignments and their mirroring for right
// to left, the fonts, and the height a row reports (word boxes from
// pdftotext -bbox, in points from the page's top).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ColumnText.h"
#include "PdfRenderer.h"
#include "PdfTools.h"
#include "TestPdf.h"
#include "TraceTestSupport.h"
#include "support/TempDir.h"

namespace {

struct AlignCase {
  TextAlignment column, direction, want;
};

TEST(TextAttributesTest, AlignmentsAreMirroredForRightToLeft) {
  const AlignCase cases[] = {
      {kAlignLeft, 0, kAlignLeft},
      {kAlignRight, 0, kAlignRight},
      {kAlignCenter, 0, kAlignCenter},
      {kAlignJustified, 0, kAlignJustified},
      {kAlignLeft, 1, kAlignRight},
      {kAlignRight, 1, kAlignLeft},
      {kAlignCenter, 1, kAlignCenter},
      {kAlignJustified, 1, kAlignJustified},
      {7, 0, kAlignLeft},
      {7, 1, kAlignLeft},
      {kAlignRight, 2, kAlignLeft},
      {kAlignLeft, 2, kAlignLeft},
  };
  PdfRenderer engine;
  for (const AlignCase& c : cases) {
    ColumnText column("text", 50);
    column.setTextAlignment(c.column);
    TextStyle style = engine.engGetTextAttributes(&column, c.direction);
    EXPECT_EQ(style.alignment, c.want) << c.column << " " << c.direction;
    EXPECT_EQ(style.rightToLeft, c.direction == 1);
  }
}

TEST(TextAttributesTest, FontBoldAndUnderlineOfTheColumn) {
  PdfRenderer engine;
  ColumnText heading("Heading", 100);
  heading.setFont(1, "Arial", 20);
  heading.setUnderlineStyle(1);
  TextStyle style = engine.engGetTextAttributes(&heading, 0);
  EXPECT_EQ(style.fontName, "Arial");
  EXPECT_EQ(style.size, 20);
  EXPECT_TRUE(style.bold);
  EXPECT_EQ(style.underline, 1);
  for (UnderlineStyle underline : {2, 3}) {
    heading.setUnderlineStyle(underline);
    EXPECT_EQ(engine.engGetTextAttributes(&heading, 0).underline, underline);
  }
  heading.setUnderlineStyle(9);
  EXPECT_EQ(engine.engGetTextAttributes(&heading, 0).underline, 0);
  ColumnText plain("Body", 100);
  style = engine.engGetTextAttributes(&plain, 0);
  EXPECT_EQ(style.fontName, "Times-Roman");
  EXPECT_EQ(style.size, 15);
  EXPECT_FALSE(style.bold);
}

// A Letter page begun on a source that is not drawn, so only the rows show.
class ParagraphFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testpdf::writePdf(source, testpdf::pages(1)));
    engine = std::make_unique<PdfRenderer>();
    ASSERT_TRUE(engine->engBeginRender(source, out));
    ASSERT_TRUE(engine->engBeginPage(1));
  }
  ColumnText* column(const std::string& text, int percent, TextAlignment alignment) {
    columns.push_back(std::make_unique<ColumnText>(text, percent));
    columns.back()->setTextAlignment(alignment);
    return columns.back().get();
  }
  double row(std::vector<ColumnText*> list, TextAlignment direction, double y) {
    return engine->engDrawParagraphFrame(list, direction, frame, {0, y}, 10);
  }
  void finish() {
    engine->engEndPage();
    engine->engEndRender();
    words = pdftools::wordBoxes(out, 1);
  }
  const pdftools::WordBox* word(const std::string& text) {
    for (const pdftools::WordBox& w : words) {
      if (w.word == text) return &w;
    }
    ADD_FAILURE() << text << " not found";
    return nullptr;
  }

  testsupport::TempDir dir;
  std::string source = dir.file("source.pdf");
  std::string out = dir.file("out.pdf");
  std::unique_ptr<PdfRenderer> engine;
  std::vector<std::unique_ptr<ColumnText>> columns;
  std::vector<pdftools::WordBox> words;
  // 400 wide from x 100; its top edge 692 from the page's bottom, 100 from
  // its top.
  PageRect frame{100, 92, 600, 400, 0};
};

TEST_F(ParagraphFrameTest, EachColumnIsSetInItsShareLessTheSpacing) {
  double height = row({column("Caption", 50, kAlignRight), column("Text", 50, kAlignLeft)}, 0, 50);
  finish();
  const pdftools::WordBox* caption = word("Caption");
  const pdftools::WordBox* text = word("Text");
  ASSERT_TRUE(caption && text);
  // Slices 100..300 and 300..500; each text rectangle 190 wide, from 10
  // right of its slice's left edge.
  EXPECT_NEAR(caption->xMax, 300, 1.5);
  EXPECT_NEAR(text->xMin, 310, 1.5);
  // The row's top is 50 below the frame's top: 150 from the page's top.
  EXPECT_NEAR(caption->yMin, 150, 3);
  EXPECT_GT(caption->yMin, 149);
  // One line of 15-point Times.
  EXPECT_GE(height, 15);
  EXPECT_LT(height, 20);
}

TEST_F(ParagraphFrameTest, RightToLeftPutsTheFirstColumnRightAndMirrorsTheAlignments) {
  row({column("Caption", 25, kAlignRight), column("Text", 75, kAlignLeft)}, 1, 0);
  finish();
  const pdftools::WordBox* caption = word("Caption");
  const pdftools::WordBox* text = word("Text");
  ASSERT_TRUE(caption && text);
  // The text takes the left 75 % (100..400), set right; the caption the
  // right 25 % (400..500), set left, 10 in from its slice.
  EXPECT_NEAR(text->xMax, 400, 1.5);
  EXPECT_NEAR(caption->xMin, 410, 1.5);
  EXPECT_GT(caption->xMin, text->xMax);
}

TEST_F(ParagraphFrameTest, HebrewInARightToLeftRowRunsFromTheRightEdge) {
  row({column("שלום עולם", 100, kAlignLeft)}, 1, 0);
  finish();
  // pdftotext boxes Hebrew letter by letter: the first letter of the first
  // word stands rightmost, at the frame's right edge, the last letter of
  // the second word leftmost.
  ASSERT_EQ(words.size(), 8u);
  const pdftools::WordBox* right = &words[0];
  const pdftools::WordBox* left = &words[0];
  for (const pdftools::WordBox& w : words) {
    if (w.xMax > right->xMax) right = &w;
    if (w.xMin < left->xMin) left = &w;
  }
  EXPECT_EQ(right->word, "ש");
  EXPECT_NEAR(right->xMax, 500, 1.5);
  EXPECT_EQ(left->word, "ם");
  EXPECT_LT(left->xMin, 450);
}

TEST_F(ParagraphFrameTest, TheRowIsAsHighAsItsTallestColumn) {
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "word ";
  double one = row({column("short", 50, kAlignLeft)}, 0, 0);
  double wrapped = row({column("short", 25, kAlignLeft), column(longText, 75, kAlignLeft)}, 0, 100);
  EXPECT_GT(wrapped, 3 * one);
  double centred = row({column("Centred", 100, kAlignCenter)}, 0, 100 + wrapped);
  EXPECT_NEAR(centred, one, 0.01);
  finish();
  const pdftools::WordBox* c = word("Centred");
  ASSERT_NE(c, nullptr);
  // Centred in 110..500, below the wrapped row.
  EXPECT_NEAR((c->xMin + c->xMax) / 2, 305, 1.5);
  EXPECT_GT(c->yMin, 100 + 100 + wrapped - 1);
}

TEST_F(ParagraphFrameTest, BoldColumnsUseTheBoldFace) {
  ColumnText* bold = column("Subject", 100, kAlignLeft);
  bold->setFont(1, "", 0);
  row({bold}, 0, 0);
  finish();
  bool found = false;
  for (const std::string& font : pdftools::listing({"pdffonts", out}, 0, 1)) {
    found = found || font.find("NimbusRoman-Bold") != std::string::npos;
  }
  EXPECT_TRUE(found);
}

TEST_F(ParagraphFrameTest, EmptyOrTooNarrowColumnsDrawNothingAndTakeNoHeight) {
  EXPECT_EQ(row({column("", 100, kAlignLeft)}, 0, 0), 0.0);
  // 2 % of 400 is narrower than the spacing.
  EXPECT_EQ(row({column("narrow", 2, kAlignLeft)}, 0, 0), 0.0);
  EXPECT_EQ(row({}, 0, 0), 0.0);
  finish();
  EXPECT_TRUE(words.empty());
}

TEST_F(ParagraphFrameTest, OnOsXTenSixTheRowIsTwentyPointsTaller) {
  double now = row({column("text", 100, kAlignLeft)}, 0, 0);
  tracetest::fakeSystem("Darwin", "10.8.0");
  PdfRenderer old;
  ASSERT_TRUE(old.engBeginRender(source, dir.file("old.pdf")));
  ASSERT_TRUE(old.engBeginPage(1));
  ColumnText text("text", 100);
  EXPECT_NEAR(old.engDrawParagraphFrame({&text}, 0, frame, {0, 0}, 10), now + 20, 0.01);
  setOSDetailsSourceForTesting(nullptr);
}

TEST(ParagraphFrameNoPageTest, NothingWithoutADestination) {
  PdfRenderer engine;
  ColumnText text("text", 100);
  EXPECT_EQ(engine.engDrawParagraphFrame({&text}, 0, PageRect{0, 0, 100, 100, 0}, {0, 0}, 5), 0.0);
}

}  // namespace
