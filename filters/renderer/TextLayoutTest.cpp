// Tests of the text layer: fonts found through fontconfig, the drawn PDF
// checked with poppler, text shown as it is, wrapping at a width.
#include <gtest/gtest.h>

#include <string>

#include "PdfTools.h"
#include "TextLayout.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  // Draws the text and writes its PDF to a file of the test's folder.
  std::string drawn(const std::string& text, const TextStyle& style, TextDrawing& drawing) {
    EXPECT_TRUE(layout.draw(text, style, drawing)) << text;
    std::string path = dir.file("text.pdf");
    testsupport::writeFile(path, drawing.pdf);
    return path;
  }

  TextLayout layout;
  testsupport::TempDir dir;
};

struct FamilyCase {
  std::string name;
  bool bold;
  std::string family;
};

// The faces fonts-liberation2 and fonts-urw-base35 give the base names.
TEST_F(TextLayoutTest, BaseFontNamesFindMetricCompatibleFaces) {
  const FamilyCase cases[] = {
      {"Arial", false, "Liberation Sans"},
      {"Arial", true, "Liberation Sans"},
      {"Times-Roman", false, "Nimbus Roman"},
      {"Times-Bold", false, "Nimbus Roman"},
      {"Helvetica", false, "Nimbus Sans"},
      {"Courier", false, "Nimbus Mono PS"},
      {"Times New Roman", false, "Liberation Serif"},
  };
  for (const FamilyCase& c : cases) {
    EXPECT_EQ(layout.matchedFamily(c.name, c.bold), c.family) << c.name;
  }
}

TEST_F(TextLayoutTest, DrawsTheTextWithItsFontEmbedded) {
  TextStyle style;
  style.fontName = "Times-Bold";
  style.size = 30;
  TextDrawing drawing;
  std::string path = drawn("Fax Cover", style, drawing);
  EXPECT_TRUE(pdftools::qpdfCheck(path));
  EXPECT_EQ(pdftools::pageText(path, 1), "Fax Cover");
  // name, type (two words for "Type 1C"), encoding, embedded, subset.
  std::vector<std::string> fonts = pdftools::listing({"pdffonts", path}, 0, 6);
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_NE(fonts[0].find("NimbusRoman-Bold Type 1C WinAnsi yes yes"), std::string::npos)
      << fonts[0];
  // One line of a 30-point font: the baseline is in it, the page holds it.
  EXPECT_GT(drawing.baseline, 15.0);
  EXPECT_LT(drawing.baseline, drawing.layoutHeight);
  EXPECT_GE(drawing.pageHeight, drawing.layoutHeight);
  EXPECT_GT(drawing.layoutWidth, 100.0);
}

TEST_F(TextLayoutTest, MarkupAndFormatCharactersAreShownAsText) {
  TextStyle style;
  style.fontName = "Arial";
  TextDrawing drawing;
  std::string path = drawn("<b>%s%n&amp;</b>", style, drawing);
  EXPECT_EQ(pdftools::pageText(path, 1), "<b>%s%n&amp;</b>");
}

TEST_F(TextLayoutTest, InvalidUtf8IsDrawnWithReplacementCharacters) {
  TextStyle style;
  TextDrawing drawing;
  std::string path = drawn("ok\xFF\xFE!", style, drawing);
  EXPECT_EQ(pdftools::pageText(path, 1), "ok\xEF\xBF\xBD\xEF\xBF\xBD!");
}

TEST_F(TextLayoutTest, AWidthBreaksTheTextIntoLinesWithinIt) {
  TextStyle style;
  style.fontName = "Times-Roman";
  style.size = 15;
  std::string text = "Please put the printed stack back into the tray face down.";
  TextDrawing line, wrapped;
  ASSERT_TRUE(layout.draw(text, style, line));
  style.width = 120;
  style.alignment = kAlignRight;
  std::string path = drawn(text, style, wrapped);
  EXPECT_GT(line.layoutWidth, 120.0);
  EXPECT_EQ(wrapped.layoutWidth, 120.0);
  EXPECT_GT(wrapped.layoutHeight, 3 * line.layoutHeight);
  for (const pdftools::WordBox& word : pdftools::wordBoxes(path, 1)) {
    EXPECT_LE(word.xMax, wrapped.layoutOrigin.x + 120.5) << word.word;
  }
}

TEST_F(TextLayoutTest, NothingToDrawIsNoDrawing) {
  TextStyle style;
  TextDrawing drawing;
  EXPECT_FALSE(layout.draw("", style, drawing));
  style.size = 0;
  EXPECT_FALSE(layout.draw("x", style, drawing));
  style.size = -4;
  EXPECT_FALSE(layout.draw("x", style, drawing));
  style.size = 1e300;
  EXPECT_FALSE(layout.draw("x", style, drawing));
  EXPECT_TRUE(drawing.pdf.empty());
}

}  // namespace
