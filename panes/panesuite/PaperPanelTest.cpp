// The paper panel: the PPD default shown and summarised when nothing is
// stored, with and without its view; a choice the host refuses comes back;
// the installed options bar nothing here; a save stores both pop-ups.
#include <gtest/gtest.h>

#include "PaperPanel.h"
#include "RecordingHost.h"

namespace panesuite {
namespace {

using testing::fixture;
using testing::RecordingHost;
using testing::summaryLines;

class PaperPanelTest : public testing::PanelTest {
 protected:
  std::shared_ptr<PaperPanelController> panel(std::map<std::string, std::string> stored = {}) {
    host = std::make_shared<RecordingHost>(fixture("fixture-panels.ppd"), stored);
    return std::make_shared<PaperPanelController>(std::make_shared<PaperPanelModel>(
        std::make_shared<PPDDataStorage>(host), std::make_shared<PrinterSettingHandler>(host)));
  }
  std::shared_ptr<RecordingHost> host;
};

TEST_F(PaperPanelTest, WithNothingStoredThePopUpShowsThePPDDefault) {
  auto p = panel();
  // Without the view the summary shows the current values' texts.
  EXPECT_EQ(summaryLines(p->summaryInfo()),
            (std::vector<std::string>{"Paper Type=Plain Paper", "Blank Pages=Print Blank Pages"}));
  EXPECT_EQ(traced("PaperPanelController::summaryInfo Feature [Paper Type], Option [Plain Paper]"),
            1u);
  ASSERT_TRUE(p->panelView());
  std::string error;
  EXPECT_TRUE(p->restoreValuesAndReturnError(&error));
  EXPECT_EQ(p->ibpPaperType->itemTitles(),
            (std::vector<std::string>{"Plain Paper", "Bond", "Labels", "Thick Paper"}));
  EXPECT_EQ(p->ibpPaperType->indexOfSelectedItem(), 0);
  EXPECT_EQ(p->ibPaperTypeLabel->stringValue(), "Paper Type:");
  EXPECT_EQ(p->ibBlankPageLabel->stringValue(), "Blank Pages:");
  EXPECT_EQ(summaryLines(p->summaryInfo()),
            (std::vector<std::string>{"Paper Type=Plain Paper", "Blank Pages=Print Blank Pages"}));
  // Opening the panel stores nothing.
  EXPECT_EQ(host->settings(), std::vector<std::string>());
}

TEST_F(PaperPanelTest, AStoredChoiceIsShownAndARefusedOneComesBack) {
  auto p = panel({{"MediaType", "Bond"}, {"QenBlankPage", "False"}});
  p->panelView();
  std::string error;
  p->restoreValuesAndReturnError(&error);
  EXPECT_EQ(p->ibpPaperType->titleOfSelectedItem(), "Bond");
  EXPECT_EQ(p->ibpBlankPaperType->titleOfSelectedItem(), "Skip Blank Pages");
  // The labels that Tray 2 bars stay selectable; the host refuses them.
  host->refused = {"MediaType=Labels"};
  EXPECT_TRUE(p->ibpPaperType->isItemEffectivelyEnabled(2));
  EXPECT_TRUE(p->ibpPaperType->userSelect(2));
  EXPECT_EQ(host->asked, std::vector<std::string>{"MediaType=Labels"});
  EXPECT_EQ(host->setting("MediaType"), "Bond");
  EXPECT_EQ(p->ibpPaperType->titleOfSelectedItem(), "Bond");
  EXPECT_TRUE(p->ibpPaperType->userSelect(3));
  EXPECT_EQ(host->setting("MediaType"), "Thick");
  EXPECT_EQ(summaryLines(p->summaryInfo()),
            (std::vector<std::string>{"Paper Type=Thick Paper", "Blank Pages=Skip Blank Pages"}));
}

TEST_F(PaperPanelTest, SavingStoresBothPopUpsEvenUntouched) {
  auto p = panel();
  p->panelView();
  std::string error;
  p->restoreValuesAndReturnError(&error);
  EXPECT_TRUE(p->saveValuesAndReturnError(&error));
  EXPECT_EQ(host->settings(), (std::vector<std::string>{"MediaType=Plain", "QenBlankPage=True"}));
  EXPECT_EQ(host->asked, (std::vector<std::string>{"MediaType=Plain", "QenBlankPage=True"}));
  // A refusal on save is left as it is.
  host->refused = {"QenBlankPage=False"};
  p->ibpBlankPaperType->selectItemAtIndex(1);
  EXPECT_TRUE(p->saveValuesAndReturnError(&error));
  EXPECT_EQ(host->setting("QenBlankPage"), "True");
}

}  // namespace
}  // namespace panesuite
