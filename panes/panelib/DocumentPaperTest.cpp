// The PPD page-size key of the document's paper, on the constraints fixture
// (three sizes, a custom range of 200 to 900 by 300 to 1300 points): a size
// of the PPD, a custom size, one outside every size, and scaling to the
// destination paper.
#include <gtest/gtest.h>

#include "DocumentPaper.h"
#include "JobTicket.h"
#include "PanelibTestSupport.h"

namespace {

using namespace panelib;
using panelibtest::Dialog;
using platform::printing::Paper;
using platform::printing::PaperRect;
using platform::values::Value;

// Checks the choice of a page-size key by placing made-up papers in a dialog's page format and
// comparing the key that comes back. This helper builds such a paper with its origin at zero, its
// height third in the rectangle and its width last, so 595 by 842 becomes {0, 0, 842, 595}. Other
// tests cover missing inputs and a paper taken from the PPD itself.
Paper paper(const std::string& name, double width, double height,
            const std::string& destination = "") {
  Paper p;
  p.name = name;
  p.unadjusted = PaperRect{0, 0, height, width};
  p.destinationName = destination;
  return p;
}

// The rows follow the order of the choice. 900 by 1300 lies exactly on both maxima and still
// counts as custom; 100 by 400 fails on width (minimum 200) and 300 by 1400 on height (maximum
// 1300), so both fall back to the default "A4". The scaled rows start from an A4 paper, so a
// different key can only come from the destination.
TEST(DocumentPaper, ThePageSizeKeyOfTheDocumentsPaper) {
  struct Case {
    const char* what;
    Paper paper;
    int mapping;  // com.apple.print.PageToPaperMappingType; 0: none stored
    const char* key;
  } cases[] = {
      {"a size of the PPD", paper("iso-a3", 842, 1191), 0, "A3"},
      {"exactly the size, whatever its name", paper("Letter", 595, 842), 0, "A4"},
      {"a custom size within the range", paper("Custom.300x400", 300, 400), 0, "Custom.300x400"},
      {"the range's corners count", paper("Corner", 900, 1300), 0, "Corner"},
      {"too narrow for the range: the default", paper("Tiny", 100, 400), 0, "A4"},
      {"too long for the range: the default", paper("Long", 300, 1400), 0, "A4"},
      {"scaled to a destination by its text", paper("A4", 595, 842, "us letter"), 2, "Letter"},
      {"scaled to a destination the PPD lacks", paper("A4", 595, 842, "Tabloid"), 2, "Tabloid"},
      {"scaled without a destination", paper("A4", 595, 842), 2, "A4"},
      {"not scaled: the destination does not count", paper("A4", 595, 842, "A3"), 1, "A4"},
  };
  for (const Case& c : cases) {
    // A new dialog for each case keeps a stored mapping or paper from reaching the next one.
    Dialog d("constraints.ppd");
    // Fills the context's paper list; without it each lookup would return none.
    PDECoreOnInitialize(&d.session);
    d.callback->pageFormat()->setPaper(c.paper);
    // A mapping of 0 leaves the key out of the settings altogether, which tests the missing key as
    // well as the value 1 that does not ask for scaling.
    if (c.mapping) {
      d.settings()->setValue(kPageToPaperMappingTypeKey, Value::makeInteger(c.mapping));
    }
    EXPECT_EQ(GetPaperNameByStandardTicketArgument(&d.session), std::optional<std::string>(c.key))
        << c.what;
    EXPECT_EQ(IsDocumentUseFitToPage(&d.session), c.mapping == 2) << c.what;
  }
}

TEST(DocumentPaper, NoneWithoutTheRecordOrThePaper) {
  Dialog d("constraints.ppd");
  // The core context has no PageSize record yet.
  EXPECT_FALSE(GetPaperNameByStandardTicketArgument(&d.session));
  PDECoreOnInitialize(&d.session);
  // With the paper list now filled, the blank paper alone is what makes the lookup return none.
  d.callback->pageFormat()->setPaper(Paper());
  EXPECT_FALSE(GetPaperNameByStandardTicketArgument(&d.session));
  EXPECT_FALSE(GetPaperNameByStandardTicketArgument(nullptr));
  std::string name;
  // The blank paper has no destination name either, which gives an error status instead of an
  // empty string.
  EXPECT_NE(GetDestinationPaperName(&d.session, &name), 0);
  EXPECT_NE(GetDocumentPaperName(nullptr, &name), 0);
  EXPECT_FALSE(IsDocumentUseFitToPage(nullptr));
  // 300 by 400 would fit the fixture's range, so the false result comes from the null record and
  // not from the size.
  EXPECT_FALSE(IsCustomPaperSizeWithinRange(nullptr, PaperRect{0, 0, 400, 300}));
}

TEST(DocumentPaper, TheHostsPaperAndOrientation) {
  Dialog d("constraints.ppd");
  // Takes the paper from the PPD by its key instead of building it by hand, so the getters are
  // checked against what the host fills in.
  ASSERT_TRUE(d.callback->pageFormat()->setPaperFromPPD(d.ppd(), "A3"));
  d.callback->pageFormat()->setOrientation(2);
  std::string name;
  PaperRect rect;
  int orientation = 0;
  ASSERT_EQ(GetDocumentPaperName(&d.session, &name), 0);
  EXPECT_EQ(name, "A3");
  ASSERT_EQ(GetDocumentPaperRect(&d.session, &rect), 0);
  // The width is the horizontal extent of the unadjusted rectangle and stays 842 although the
  // orientation was set to 2.
  EXPECT_DOUBLE_EQ(rect.right - rect.left, 842);
  ASSERT_EQ(GetDocumentOrientation(&d.session, &orientation), 0);
  EXPECT_EQ(orientation, 2);
  // Setting a paper from the PPD gives it a destination name too, here the same "A3".
  ASSERT_EQ(GetDestinationPaperName(&d.session, &name), 0);
  EXPECT_EQ(name, "A3");
}

}  // namespace
