// The finishing panel on the sample T9 queue for the print dialog: the
// finishers' installed state from the PPD's defaults (any case of "True"),
// disabled pop-ups with greyed labels left out of the summary, barred
// staple choices left out and other barred choices greyed, the staple
// selected by its key among the kept choices, a missing feature hidden,
// refused choices coming back, and the save.
#include <gtest/gtest.h>

#include <algorithm>

#include "FinishingPanel.h"
#include "RecordingHost.h"

namespace panesuite {
namespace {

namespace widgets = platform::widgets;
using testing::finishingSample;
using testing::RecordingHost;
using testing::summaryLines;

// Title of each item, a disabled one with "-" in front.
std::vector<std::string> items(const widgets::PopUpButton& p) {
  std::vector<std::string> out;
  for (size_t i = 0; i < p.numberOfItems(); ++i) {
    out.push_back((p.isItemEffectivelyEnabled(i) ? "" : "-") + p.itemAtIndex(i)->title);
  }
  return out;
}

class FinishingPanelTest : public testing::PanelTest {
 protected:
  std::shared_ptr<FinishingPanelController> panel(std::map<std::string, std::string> stored = {},
                                                  const std::string& ppd = finishingSample()) {
    host = std::make_shared<RecordingHost>(ppd, stored);
    auto p = std::make_shared<FinishingPanelController>(std::make_shared<FinishingPanelModel>(
        std::make_shared<PPDDataStorage>(host), std::make_shared<PrinterSettingHandler>(host)));
    EXPECT_TRUE(p->panelView());
    std::string error;
    p->restoreValuesAndReturnError(&error);
    return p;
  }

  // The sample with these finishers' defaults.
  std::string withFinishers(const std::vector<std::pair<std::string, std::string>>& defaults) {
    std::vector<std::pair<std::string, std::string>> replaced;
    for (const auto& d : defaults) {
      replaced.push_back(
          {"*Default" + d.first + ": False", "*Default" + d.first + ": " + d.second});
    }
    return variantOf(finishingSample(), replaced);
  }

  std::shared_ptr<RecordingHost> host;
};

TEST_F(FinishingPanelTest, FinishersThatAreNotInstalledAreDisabledAndNotSummarised) {
  auto p = panel();
  for (widgets::PopUpButton* popUp :
       {p->ibpOffsetPage.get(), p->ibpStaple.get(), p->ibpHolePunch.get(), p->ibpFold.get()}) {
    EXPECT_FALSE(popUp->isEnabled()) << popUp->interfaceName();
    EXPECT_FALSE(popUp->isHidden()) << popUp->interfaceName();
  }
  for (widgets::TextField* label : {p->ibOffsetPageLabel.get(), p->ibStapleLabel.get(),
                                    p->ibHolePunchLabel.get(), p->ibFoldLabel.get()}) {
    EXPECT_EQ(label->textColor(), widgets::Color::DisabledControlText) << label->interfaceName();
  }
  EXPECT_EQ(p->ibStapleLabel->stringValue(), "Staple:");
  EXPECT_TRUE(p->ibpOutputBin->isEnabled() && p->ibpSepPage->isEnabled());
  EXPECT_NE(p->ibOutputBinLabel->textColor(), widgets::Color::DisabledControlText);
  EXPECT_EQ(summaryLines(p->summaryInfo()),
            (std::vector<std::string>{"Separator Pages=Off", "Separator Paper Source=Tray 1",
                                      "Output Bin=Standard Bin"}));
}

TEST_F(FinishingPanelTest, AFinisherCountsAsInstalledWhenItsDefaultIsTrueInAnyCase) {
  struct Case {
    const char* value;
    bool installed;
  } cases[] = {{"True", true}, {"true", true}, {"TRUE", true}, {"False", false}, {"Yes", false}};
  for (const auto& c : cases) {
    auto p = panel({}, withFinishers({{"OptOffset", c.value}}));
    EXPECT_EQ(p->ibpOffsetPage->isEnabled(), c.installed) << c.value;
    std::vector<std::string> lines = summaryLines(p->summaryInfo());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Offset=Off"), c.installed ? 1 : 0) << c.value;
  }
}

TEST_F(FinishingPanelTest, BarredStapleChoicesAreLeftOutOtherBarredChoicesGreyed) {
  // The stapler without the folder: no saddle stitch.
  auto p = panel({}, withFinishers({{"OptStapler", "True"}}));
  EXPECT_TRUE(p->ibpStaple->isEnabled());
  EXPECT_EQ(items(*p->ibpStaple.get()),
            (std::vector<std::string>{"Off", "Top Left", "Top Right", "Two on the Left"}));
  // The stacker bin needs the offset stacker: listed, greyed.
  EXPECT_EQ(items(*p->ibpOutputBin.get()),
            (std::vector<std::string>{"Standard Bin", "Face-Up Bin", "-Stacker Bin"}));
  EXPECT_FALSE(p->ibpOutputBin->userSelect(2));
  // With the folder too, everything is there.
  auto q = panel(
      {}, withFinishers({{"OptStapler", "True"}, {"OptFold", "True"}, {"OptOffset", "True"}}));
  EXPECT_EQ(items(*q->ibpStaple.get()),
            (std::vector<std::string>{"Off", "Top Left", "Top Right", "Two on the Left",
                                      "Saddle Stitch"}));
  EXPECT_EQ(items(*q->ibpOutputBin.get()),
            (std::vector<std::string>{"Standard Bin", "Face-Up Bin", "Stacker Bin"}));
}

TEST_F(FinishingPanelTest, TheStapleIsSelectedByItsKeyAmongTheKeptChoices) {
  // Without the folder, a choice before "DualLeft" is left out of a PPD
  // whose saddle stitch comes first: a position would select another one.
  const std::string ppd =
      variantOf(finishingSample(),
                {{"*DefaultOptStapler: False", "*DefaultOptStapler: True"},
                 {"*StapleJob TopLeft/Top Left: \"\"",
                  "*StapleJob SaddleStitch/Saddle Stitch: \"\"\n*StapleJob TopLeft/Top Left: \"\""},
                 {"*StapleJob SaddleStitch/Saddle Stitch: \"\"\n*CloseUI", "*CloseUI"}});
  struct Case {
    const char* stored;
    long selected;  // in the kept list
  } cases[] = {{"DualLeft", 3}, {"None", 0}, {"TopLeft", 1}, {"SaddleStitch", -1}, {"Bogus", -1}};
  for (const auto& c : cases) {
    auto p = panel({{"StapleJob", c.stored}}, ppd);
    ASSERT_EQ(items(*p->ibpStaple.get()),
              (std::vector<std::string>{"Off", "Top Left", "Top Right", "Two on the Left"}));
    EXPECT_EQ(p->ibpStaple->indexOfSelectedItem(), c.selected) << c.stored;
    // A save stores the shown staple, or none, so the stored value stays.
    std::string error;
    EXPECT_TRUE(p->saveValuesAndReturnError(&error));
    EXPECT_EQ(host->setting("StapleJob"), c.stored) << c.stored;
  }
}

TEST_F(FinishingPanelTest, AFeatureTheQueueLacksIsHiddenAndNeverStored) {
  const std::string ppd =
      variantOf(finishingSample(), {{"*OpenUI *Fold/Fold", "*OpenUI *Folding/Fold"},
                                    {"*DefaultFold:", "*DefaultFolding:"},
                                    {"*Fold None/", "*Folding None/"},
                                    {"*Fold Half/", "*Folding Half/"},
                                    {"*Fold Tri/", "*Folding Tri/"}});
  auto p = panel({}, withFinishers({}));
  EXPECT_FALSE(p->ibpFold->isHidden() || p->ibFoldLabel->isHidden());
  auto q = panel({}, ppd);
  EXPECT_TRUE(q->ibpFold->isHidden());
  EXPECT_TRUE(q->ibFoldLabel->isHidden());
  std::string error;
  EXPECT_TRUE(q->saveValuesAndReturnError(&error));
  EXPECT_EQ(host->setting("Fold"), "(none)");
  // The others are stored, the disabled ones with what they show.
  EXPECT_EQ(host->settings(),
            (std::vector<std::string>{"HolePunch=None", "Offset=None", "OutputBin=Standard",
                                      "SepPages=None", "SepSource=Tray1", "StapleJob=None"}));
}

TEST_F(FinishingPanelTest, ARefusedChoiceRedisplaysTheStoredOne) {
  auto p = panel({{"OutputBin", "FaceUp"}, {"SepSource", "Tray3"}},
                 withFinishers({{"OptHolePunch", "True"}}));
  EXPECT_EQ(p->ibpOutputBin->titleOfSelectedItem(), "Face-Up Bin");
  EXPECT_EQ(p->ibpSepSource->titleOfSelectedItem(), "Tray 3");
  host->refused = {"OutputBin=Standard", "HolePunch=3Hole"};
  EXPECT_TRUE(p->ibpOutputBin->userSelect(0));
  EXPECT_EQ(p->ibpOutputBin->titleOfSelectedItem(), "Face-Up Bin");
  EXPECT_EQ(host->setting("OutputBin"), "FaceUp");
  EXPECT_TRUE(p->ibpHolePunch->userSelect(2));
  EXPECT_EQ(p->ibpHolePunch->titleOfSelectedItem(), "Off");
  EXPECT_TRUE(p->ibpHolePunch->userSelect(1));
  EXPECT_EQ(host->setting("HolePunch"), "2Hole");
  EXPECT_EQ(summaryLines(p->summaryInfo()),
            (std::vector<std::string>{"Separator Pages=Off", "Separator Paper Source=Tray 3",
                                      "Output Bin=Face-Up Bin", "Hole Punch=2 Holes"}));
}

}  // namespace
}  // namespace panesuite
