// The advanced-layout panel on the sample T9 queue for the print dialog:
// the layout the stored keys show (booklet before poster), the keys each
// matrix row stores, a refused layout shown as it will print, the cover
// page switched off, a PPD without a reading order, a refused poster size,
// the save of every key, and the summary with its two headings.
#include <gtest/gtest.h>

#include <algorithm>

#include "AdvancedLayoutPanel.h"
#include "RecordingHost.h"

namespace panesuite {
namespace {

namespace widgets = platform::widgets;
using testing::finishingSample;
using testing::RecordingHost;
using testing::summaryLines;

// Each test gets its panels from panel(), which opens the controller over a recording host, so a
// test can check both what the controls show and what was asked of and stored in the host.
class AdvancedLayoutPanelTest : public testing::PanelTest {
 protected:
  // Builds a panel as the dialog would open it: the map is what the host has stored beforehand,
  // and the storage and the handler share one host, so a value the panel stores is visible to its
  // next read. Keys left out of the map fall back to the PPD's defaults.
  std::shared_ptr<AdvancedLayoutPanelController> panel(
      std::map<std::string, std::string> stored = {}, const std::string& ppd = finishingSample()) {
    host = std::make_shared<RecordingHost>(ppd, stored);
    auto p =
        std::make_shared<AdvancedLayoutPanelController>(std::make_shared<AdvancedLayoutPanelModel>(
            std::make_shared<PPDDataStorage>(host), std::make_shared<PrinterSettingHandler>(host)));
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and this helper
    // returns the panel. The view comes before the restore, which needs controls to fill.
    EXPECT_TRUE(p->panelView());
    std::string error;
    p->restoreValuesAndReturnError(&error);
    return p;
  }

  // The matrix row and which blocks show, as "row booklet|poster|-".
  static std::string layout(const AdvancedLayoutPanelController& p) {
    // The booklet block is looked at first, so "booklet" says nothing about the poster block;
    // "poster" and "-" do imply that the booklet block is hidden.
    std::string shown = !p.ibAdvLayBookletPanelView->isHidden()  ? "booklet"
                        : !p.ibAdvLayPosterPanelView->isHidden() ? "poster"
                                                                 : "-";
    // The row and the visible block go into one string, so a matrix that disagrees with its blocks
    // fails the same comparison, for example "2 booklet".
    return std::to_string(p.ibAdvancedLayout->selectedRow()) + " " + shown;
  }

  // A user's click on a matrix row.
  static void choose(AdvancedLayoutPanelController& p, long row) {
    // The row has to be selected before the action is called: SelectLayout is handed the matrix
    // and no row number.
    p.ibAdvancedLayout->selectCellAt(static_cast<size_t>(row), 0);
    p.SelectLayout(p.ibAdvancedLayout.get());
  }

  // The host of the panel opened last, as panel() replaces it. Set refusals after calling panel(),
  // and finish the checks on a first panel's settings before opening a second one.
  std::shared_ptr<RecordingHost> host;
};

// Covers the four combinations of the two keys and one odd spelling. Both keys "True" is a state
// the panel itself avoids storing, but it can be found in the settings, and then the booklet wins
// with row 1.
TEST_F(AdvancedLayoutPanelTest, TheStoredKeysPickTheLayoutTheBookletFirst) {
  struct Case {
    const char* fold;
    const char* poster;
    const char* shown;
  } cases[] = {{"True", "True", "1 booklet"},
               {"True", "False", "1 booklet"},
               {"False", "True", "2 poster"},
               {"False", "False", "0 -"},
               // Only "True" turns a layout on.
               {"true", "TRUE", "0 -"}};
  for (const auto& c : cases) {
    auto p = panel({{"QNBookletFold", c.fold}, {"QNPosterEnablePS", c.poster}});
    EXPECT_EQ(layout(*p), c.shown) << c.fold << " " << c.poster;
  }
  // The rows are titled by the layout's text and the two groups' texts.
  auto p = panel();
  std::vector<std::string> titles;
  // The matrix has one column, read here at index 0; the row numbers 0, 1 and 2 are the ones the
  // other tests pass to choose().
  for (size_t row = 0; row < 3; ++row) titles.push_back(p->ibAdvancedLayout->cellAt(row, 0)->title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Normal", "Booklet", "Poster"}));
  EXPECT_EQ(p->ibLayoutLabel->stringValue(), "Layout:");
}

// The order of the questions matters: the layout being left is switched off before the new one is
// switched on, so the two keys are not both "True" in between. Row 1 therefore asks for the poster
// key first, row 2 for the booklet key first.
TEST_F(AdvancedLayoutPanelTest, EachRowStoresBothLayoutKeysAfterAskingTheHost) {
  struct Case {
    long row;
    std::vector<std::string> asked;
    const char* shown;
  } cases[] = {
      {1, {"QNPosterEnablePS=False", "QNBookletFold=True"}, "1 booklet"},
      {2, {"QNBookletFold=False", "QNPosterEnablePS=True"}, "2 poster"},
      {0, {"QNBookletFold=False", "QNPosterEnablePS=False"}, "0 -"},
  };
  for (const auto& c : cases) {
    auto p = panel({{"QNBookletFold", "True"}});
    // Drops anything asked while the panel was opened, so that the list holds just what the click
    // causes.
    host->asked.clear();
    choose(*p, c.row);
    // Both keys are asked for even when their value does not change: row 1 asks for
    // "QNBookletFold=True" although that is already stored.
    EXPECT_EQ(host->asked, c.asked) << c.row;
    EXPECT_EQ(host->setting("QNBookletFold"), c.row == 1 ? "True" : "False") << c.row;
    EXPECT_EQ(host->setting("QNPosterEnablePS"), c.row == 2 ? "True" : "False") << c.row;
    EXPECT_EQ(layout(*p), c.shown) << c.row;
  }
}

// A layout change takes two steps and the host can accept the first and refuse the second. The
// panel then has to show what is stored, not what was clicked.
TEST_F(AdvancedLayoutPanelTest, ARefusedLayoutShowsWhatTheJobWillPrint) {
  // From the poster, the booklet is refused after the poster key went off:
  // the job prints as a normal document, and the matrix says so.
  auto p = panel({{"QNPosterEnablePS", "True"}, {"QNBookletFold", "False"}});
  // The test proves something only if it starts from the poster; otherwise the "False" expected
  // below could have been there from the beginning.
  ASSERT_EQ(layout(*p), "2 poster");
  // Refusals are spelt as key and value together, so switching the booklet off would still be
  // accepted.
  host->refused = {"QNBookletFold=True"};
  // Traced: "QNPosterEnablePS=False" is accepted and stored, "QNBookletFold=True" is refused, both
  // keys are now "False", and the panel goes back to row 0 with neither block shown.
  choose(*p, 1);
  EXPECT_EQ(host->setting("QNPosterEnablePS"), "False");
  EXPECT_EQ(host->setting("QNBookletFold"), "False");
  EXPECT_EQ(layout(*p), "0 -");
  // The same on save: the first step's refusal puts the matrix back.
  p->ibAdvancedLayout->selectCellAt(1, 0);
  // The cell was selected without calling SelectLayout, so the matrix says booklet while the keys
  // say normal, and the save is what has to settle it. It still returns true when the host
  // refuses.
  std::string error;
  EXPECT_TRUE(p->saveValuesAndReturnError(&error));
  EXPECT_EQ(host->setting("QNBookletFold"), "False");
  EXPECT_EQ(layout(*p), "0 -");
  // A refused poster from the booklet keeps the booklet off as stored.
  auto q = panel({{"QNBookletFold", "True"}});
  host->refused = {"QNPosterEnablePS=True"};
  // The mirror case: the booklet key is stored as "False" first, then the poster is refused, which
  // again leaves the normal layout and not the booklet the panel started with.
  choose(*q, 2);
  EXPECT_EQ(host->setting("QNBookletFold"), "False");
  EXPECT_EQ(layout(*q), "0 -");
}

// Starts with a tray and a paper that differ from the first entries, so that the reset can be
// seen. The stored keys "Tray2" and "Card" show as the titles "Tray 2" and "Card Stock".
TEST_F(AdvancedLayoutPanelTest, TheCoverPageOffResetsSourceAndTypeToTheFirstPaperType) {
  auto p = panel({{"QNBookletFold", "True"},
                  {"QNBookletCoverPage", "True"},
                  {"QNBookletCoverSource", "Tray2"},
                  {"QNBookletCoverType", "Card"}});
  EXPECT_EQ(p->ibBookletIncludeCover->state(), widgets::kOnState);
  EXPECT_EQ(p->ibBookletCoverPaperSource->titleOfSelectedItem(), "Tray 2");
  EXPECT_EQ(p->ibBookletCoverPaperType->titleOfSelectedItem(), "Card Stock");
  EXPECT_TRUE(p->ibBookletCoverPaperType->isEnabled() && p->ibBookletPrnInBackCover->isEnabled());
  host->asked.clear();
  // performClick flips the box and runs its action, so this one call covers the stored keys, the
  // reset and the disabled controls.
  p->ibBookletIncludeCover->performClick();
  EXPECT_EQ(host->setting("QNBookletCoverPage"), "False");
  // The first entry of the paper-type list, for the source too.
  EXPECT_EQ(host->setting("QNBookletCoverSource"), "PrinterS");
  EXPECT_EQ(host->setting("QNBookletCoverType"), "PrinterS");
  EXPECT_EQ(host->asked, std::vector<std::string>()) << "the host is not asked";
  // The four print-on-cover boxes and the two pop-ups go into one list of their common base type;
  // they depend on the cover page and are switched together. The interface name tells which one
  // failed.
  for (widgets::Control* c : std::vector<widgets::Control*>{
           p->ibBookletPrnOutFrontCover.get(), p->ibBookletPrnInFrontCover.get(),
           p->ibBookletPrnInBackCover.get(), p->ibBookletPrnOutBackCover.get(),
           p->ibBookletCoverPaperType.get(), p->ibBookletCoverPaperSource.get()}) {
    EXPECT_FALSE(c->isEnabled()) << c->interfaceName();
  }
  // For a label the disabled state is checked by its colour; when the cover page is on again it
  // has the selected-control colour.
  EXPECT_EQ(p->ibBookletCoverPaperTypeLabel->textColor(), widgets::Color::DisabledControlText);
  // On again: enabled, stored "True", the cover keys as they are.
  p->ibBookletIncludeCover->performClick();
  EXPECT_EQ(host->setting("QNBookletCoverPage"), "True");
  EXPECT_TRUE(p->ibBookletCoverPaperSource->isEnabled());
  EXPECT_EQ(p->ibBookletCoverPaperSourceLabel->textColor(), widgets::Color::SelectedControlText);
}

// Ties each box to its own key, so that two swapped keys would be noticed. The cover page is
// stored as on because the print-on-cover boxes are disabled without it.
TEST_F(AdvancedLayoutPanelTest, ThePrintOnCoverBoxesStoreTheirOwnKeys) {
  auto p = panel({{"QNBookletCoverPage", "True"}});
  struct Case {
    widgets::Button* box;
    const char* key;
  } cases[] = {{p->ibBookletPrnOutFrontCover.get(), "QNOutsideFrontCover"},
               {p->ibBookletPrnInFrontCover.get(), "QNInsideFrontCover"},
               {p->ibBookletPrnInBackCover.get(), "QNInsideBackCover"},
               {p->ibBookletPrnOutBackCover.get(), "QNOutsideBackCover"},
               {p->ibBookletOriPageSz.get(), "QNMaintainOrigSize"},
               {p->ibPosterPrnCropMark.get(), "QNPosterCrop"}};
  for (const auto& c : cases) {
    // The starting state is read from the box and not assumed, because the defaults differ: the
    // outside front cover starts "True" and goes to "False", the other five start "False" and go
    // to "True".
    std::string before = c.box->state() == widgets::kOnState ? "True" : "False";
    c.box->performClick();
    EXPECT_EQ(host->setting(c.key), before == "True" ? "False" : "True") << c.key;
  }
  // Stored values tick the boxes.
  auto q = panel({{"QNInsideBackCover", "True"}, {"QNOutsideFrontCover", "False"}});
  EXPECT_EQ(q->ibBookletPrnInBackCover->state(), widgets::kOnState);
  EXPECT_EQ(q->ibBookletPrnOutFrontCover->state(), widgets::kOffState);
}

// An option the PPD lacks must leave no trace: no menu items, no label text, no stored key and no
// summary line. The second half runs the same control with the option present.
TEST_F(AdvancedLayoutPanelTest, APPDWithoutAReadingOrderNeverShowsOrWritesIt) {
  // The keyword gets an X in its opening line, its default and both of its choices, so the PPD
  // stays well formed while a lookup of the real keyword finds nothing.
  const std::string ppd = variantOf(
      finishingSample(),
      {{"*OpenUI *QNDocumentReadingOrder/Reading Order", "*OpenUI *QNDocumentReadingOrderX/X"},
       {"*DefaultQNDocumentReadingOrder:", "*DefaultQNDocumentReadingOrderX:"},
       {"*QNDocumentReadingOrder LeftToRight", "*QNDocumentReadingOrderX LeftToRight"},
       {"*QNDocumentReadingOrder RightToLeft", "*QNDocumentReadingOrderX RightToLeft"}});
  auto p = panel({}, ppd);
  // The pop-up is empty but not hidden; its label is emptied as well.
  EXPECT_EQ(p->ibDocReadOrder->numberOfItems(), 0u);
  EXPECT_FALSE(p->ibDocReadOrder->isHidden());
  EXPECT_EQ(p->ibDocumentReadingOrderLabel->stringValue(), "");
  std::string error;
  EXPECT_TRUE(p->saveValuesAndReturnError(&error));
  // "(none)" is the recorder's answer for a key that has not been stored, which is different from
  // a key stored as "False".
  EXPECT_EQ(host->setting("QNDocumentReadingOrder"), "(none)");
  for (const std::string& line : summaryLines(p->summaryInfo())) {
    EXPECT_EQ(line.find("Reading Order"), std::string::npos) << line;
  }
  // With it: shown, selected, summarised and stored after asking the host.
  auto q = panel({{"QNDocumentReadingOrder", "RightToLeft"}});
  EXPECT_EQ(q->ibDocumentReadingOrderLabel->stringValue(), "Reading Order:");
  EXPECT_EQ(q->ibDocReadOrder->titleOfSelectedItem(), "Right to Left");
  host->refused = {"QNDocumentReadingOrder=LeftToRight"};
  // userSelect returns true because the item was chosen; the refusal shows afterwards, when the
  // pop-up returns to the stored "RightToLeft".
  EXPECT_TRUE(q->ibDocReadOrder->userSelect(0));
  EXPECT_EQ(q->ibDocReadOrder->titleOfSelectedItem(), "Right to Left");
  EXPECT_EQ(host->setting("QNDocumentReadingOrder"), "RightToLeft");
}

// The poster's controls ask the host before storing, and after a refusal each goes back to its
// earlier value: a stored size, the default overlap and an unticked crop box.
TEST_F(AdvancedLayoutPanelTest, ARefusedPosterSizeComesBack) {
  auto p = panel({{"QNPosterEnablePS", "True"}, {"QNPosterSize", "3x3"}});
  EXPECT_EQ(p->ibPosterSize->titleOfSelectedItem(), "3 x 3 Sheets");
  host->refused = {"QNPosterSize=4x4", "QNPosterOverlap=10mm", "QNPosterCrop=True"};
  // Index 2 is the size "4x4", which is refused, so the stored "3x3" is selected again.
  EXPECT_TRUE(p->ibPosterSize->userSelect(2));
  EXPECT_EQ(host->setting("QNPosterSize"), "3x3");
  EXPECT_EQ(p->ibPosterSize->titleOfSelectedItem(), "3 x 3 Sheets");
  EXPECT_TRUE(p->ibPosterPageOverlap->userSelect(2));
  // No overlap was stored, so the pop-up returns to the PPD's default and not to a stored key.
  EXPECT_EQ(p->ibPosterPageOverlap->titleOfSelectedItem(), "No Overlap");
  p->ibPosterPrnCropMark->performClick();
  EXPECT_EQ(p->ibPosterPrnCropMark->state(), widgets::kOffState);
  // A refused click leaves the key unstored; it does not write "False".
  EXPECT_EQ(host->setting("QNPosterCrop"), "(none)");
  // "2x2" is not among the refusals, so the same pop-up stores it: an earlier refusal does not
  // block later choices.
  EXPECT_TRUE(p->ibPosterSize->userSelect(0));
  EXPECT_EQ(host->setting("QNPosterSize"), "2x2");
}

// A save stores fifteen keys even in the normal layout. Six of them go through the host first, the
// other nine are stored without a question. The settings are listed in key order, the questions in
// the order they were asked.
TEST_F(AdvancedLayoutPanelTest, ASaveWritesTheBookletAndPosterKeysWhateverTheLayout) {
  auto p = panel();
  ASSERT_EQ(layout(*p), "0 -");
  std::string error;
  EXPECT_TRUE(p->saveValuesAndReturnError(&error));
  // The PPD's defaults; with the cover page off, both cover keys take the
  // first cover paper type.
  EXPECT_EQ(host->settings(),
            (std::vector<std::string>{
                "QNBookletCoverPage=False", "QNBookletCoverSource=PrinterS",
                "QNBookletCoverType=PrinterS", "QNBookletFold=False",
                "QNDocumentReadingOrder=LeftToRight", "QNInsideBackCover=False",
                "QNInsideFrontCover=False", "QNMaintainOrigSize=False", "QNOutsideBackCover=False",
                "QNOutsideFrontCover=True", "QNPosterCrop=False", "QNPosterEnablePS=False",
                "QNPosterOverlap=None", "QNPosterSize=2x2", "QenBookletSheetsPerBundle=All"}));
  // Asked: the layout, the reading order and the poster's keys.
  EXPECT_EQ(host->asked,
            (std::vector<std::string>{"QNBookletFold=False", "QNPosterEnablePS=False",
                                      "QNDocumentReadingOrder=LeftToRight", "QNPosterSize=2x2",
                                      "QNPosterOverlap=None", "QNPosterCrop=False"}));
  // With the cover page on, the chosen cover paper and tray.
  auto q = panel({{"QNBookletCoverPage", "True"}});
  // Index 2 is the third entry of each pop-up: the tray "Tray2", the paper "Card" and the bundle
  // size "2".
  q->ibBookletCoverPaperSource->userSelect(2);
  q->ibBookletCoverPaperType->userSelect(2);
  q->ibBookletSheetPerBndl->userSelect(2);
  EXPECT_TRUE(q->saveValuesAndReturnError(&error));
  // With the cover page on, the save takes the two pop-ups' own choices in place of the first
  // paper type.
  EXPECT_EQ(host->setting("QNBookletCoverSource"), "Tray2");
  EXPECT_EQ(host->setting("QNBookletCoverType"), "Card");
  EXPECT_EQ(host->setting("QenBookletSheetsPerBundle"), "2");
}

// The summary lists the poster's settings although the poster is off. A heading is an entry with
// an empty text, which summaryLines prints as "Booklet=".
TEST_F(AdvancedLayoutPanelTest, TheSummaryListsBothBlocksUnderTheirHeadings) {
  auto p = panel({{"QNBookletFold", "True"},
                  {"QNBookletCoverPage", "True"},
                  {"QNBookletCoverType", "Card"},
                  {"QenBookletSheetsPerBundle", "3"}});
  EXPECT_EQ(summaryLines(p->summaryInfo()),
            (std::vector<std::string>{
                "Reading Order=Left to Right", "Booklet Layout=On", "Poster Layout=Off",
                "Booklet=", "Sheets per Bundle=3", "Keep the Original Page Size=Off",
                "Include a Cover Page=On", "Print on the Inside Back Cover=Off",
                "Print on the Inside Front Cover=Off", "Print on the Outside Back Cover=Off",
                "Print on the Outside Front Cover=On", "Cover Paper Source=Printer Setting",
                "Cover Paper Type=Card Stock", "Poster=", "Poster Size=2 x 2 Sheets",
                "Page Overlap=No Overlap", "Print Crop Marks=Off"}));
  // A heading whose text is a setting's label takes its place.
  auto q =
      panel({}, variantOf(finishingSample(),
                          {{"*OpenGroup: Booklet/Booklet", "*OpenGroup: Booklet/Booklet Layout"}}));
  std::vector<std::string> lines = summaryLines(q->summaryInfo());
  // Place 1 follows the reading order. The heading has the same label as the layout entry, so its
  // empty text replaces "On" or "Off" while the entry keeps its place, and the count of one shows
  // that no second entry was added.
  EXPECT_EQ(lines[1], "Booklet Layout=");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Booklet Layout="), 1);
}

// A controller without a model has to survive the whole round of calls: opening, refreshing,
// choosing a row, saving and summarising.
TEST_F(AdvancedLayoutPanelTest, WithoutAModelTheControlsStayEmpty) {
  AdvancedLayoutPanelController p(nullptr);
  ASSERT_TRUE(p.panelView());
  // The missing model is reported in the trace; the check asks for at least one line because more
  // than one call may write it.
  EXPECT_GE(traced("AdvancedLayoutPanelController::Its nil so"), 1u);
  p.setUIMenuItems();
  p.ibAdvancedLayout->selectCellAt(1, 0);
  p.SelectLayout(p.ibAdvancedLayout.get());
  std::string error;
  // With nothing to store, the save still reports success.
  EXPECT_TRUE(p.saveValuesAndReturnError(&error));
  EXPECT_EQ(p.ibBookletCoverPaperType->numberOfItems(), 0u);
  EXPECT_EQ(summaryLines(p.summaryInfo()), std::vector<std::string>());
}

}  // namespace
}  // namespace panesuite
