// The colour panel of mono printers: its controls from the PPD, the gray
// correction deciding the two sliders, the last manual levels coming back,
// the colour mode the host refuses coming back, the stores that do not ask
// the host, saving, the summary, and a PPD without gray correction.
#include <gtest/gtest.h>

#include "ColorMonoPanel.h"
#include "RecordingHost.h"

namespace panesuite {
namespace {

namespace widgets = platform::widgets;
using testing::chooseItem;
using testing::fixture;
using testing::RecordingHost;
using testing::summaryLines;
using Strings = std::vector<std::string>;

// Each test opens its own panel over a recording host and checks the controls and the recorded
// settings together.
class ColorMonoPanelTest : public testing::PanelTest {
 protected:
  // Opens the panel on the given stored keys. The default PPD has a gray correction; the test for
  // a PPD without one passes another.
  std::shared_ptr<ColorMonoPanelController> opened(
      std::map<std::string, std::string> stored = {},
      const std::string& ppd = fixture("fixture-color-mono.ppd")) {
    host = std::make_shared<RecordingHost>(ppd, stored);
    return testing::openedPanel<ColorMonoPanelController, ColorMonoPanelModel>(host);
  }
  // Kept beside the panel so that a test can set refusals after opening and read what was stored.
  // A further call of opened() replaces it.
  std::shared_ptr<RecordingHost> host;
};

// The sliders' labels and end labels.
std::vector<widgets::TextField*> levelLabels(ColorMonoPanelController& p) {
  return {p.ibBrightnessLabel.get(), p.ibDimmestLabel.get(), p.ibBrightestLabel.get(),
          p.ibContrastLabel.get(),   p.ibLowestLabel.get(),  p.ibHighestLabel.get()};
}

// Checks texts, menu entries and slider ranges on a fresh panel with nothing stored, and at the
// end that opening it wrote nothing.
TEST_F(ColorMonoPanelTest, TheControlsComeFromThePPD) {
  auto p = opened();
  const std::pair<widgets::TextField*, const char*> labels[] = {
      {p->ibColorModeLabel.get(), "Color Mode:"},
      {p->ibGrayCorrectionLabel.get(), "Gray Correction:"},
      {p->ibBrightnessLabel.get(), "Brightness:"},
      {p->ibContrastLabel.get(), "Contrast:"},
      {p->ibDimmestLabel.get(), "Dimmest (-2)"},
      {p->ibBrightestLabel.get(), "Brightest (+2)"},
      {p->ibLowestLabel.get(), "Lowest (-2)"},
      {p->ibHighestLabel.get(), "Highest (+2)"}};
  for (const auto& l : labels) {
    // ASSERT stops the test here, because the next line would otherwise use a missing label.
    ASSERT_TRUE(l.first) << l.second;
    EXPECT_EQ(l.first->stringValue(), l.second);
  }
  EXPECT_EQ(p->ibColorMode->itemTitles(), (Strings{"Grayscale", "Black Only"}));
  EXPECT_EQ(p->ibGrayCorrection->itemTitles(), (Strings{"Printer Setting", "Off", "Manual"}));
  for (auto* s : {p->ibsBrightness.get(), p->ibsContrast.get()}) {
    // Five levels give five marks, and as positions count from 0 the largest is 4. A sixth mark
    // would mean that the printer's entry was left in the list.
    EXPECT_EQ(s->numberOfTickMarks(), 5);
    EXPECT_TRUE(s->allowsTickMarkValuesOnly());
    EXPECT_EQ(s->maxValue(), 4);
    EXPECT_FALSE(s->isHidden());
  }
  EXPECT_EQ(host->settings(), Strings());
}

// The slider positions are the same in the three cases; what changes is whether they are enabled
// and whether the summary gives the level or the printer's title.
TEST_F(ColorMonoPanelTest, TheGrayCorrectionDecidesTheSliders) {
  struct Case {
    const char* gray;
    bool enabled;
    Strings summary;
  } cases[] = {
      {"PrinterS",
       false,
       {"Color Mode=Grayscale", "Gray Correction=Printer Setting", "Brightness=Printer Setting",
        "Contrast=Printer Setting"}},
      {"FalseM",
       false,
       {"Color Mode=Grayscale", "Gray Correction=Off", "Brightness=Printer Setting",
        "Contrast=Printer Setting"}},
      {"Manual",
       true,
       {"Color Mode=Grayscale", "Gray Correction=Manual", "Brightness=-2", "Contrast=0"}},
  };
  for (const auto& c : cases) {
    auto p = opened({{"GrayCorrection", c.gray}});
    for (auto* s : {p->ibsBrightness.get(), p->ibsContrast.get()}) {
      EXPECT_EQ(s->isEnabled(), c.enabled) << c.gray;
      // Being disabled and being greyed are checked apart, since the slider carries its state and
      // its text colour separately.
      EXPECT_EQ(widgets::isGreyed(s->textColor()), !c.enabled) << c.gray;
    }
    for (auto* l : levelLabels(*p)) EXPECT_EQ(widgets::isGreyed(l->textColor()), !c.enabled);
    // Brightness on the printer's setting sits on the first level,
    // contrast on its PPD default.
    EXPECT_EQ(p->ibsBrightness->intValue(), 0) << c.gray;
    // The PPD's default contrast is the key "3", which is position 2 with the display text "0".
    EXPECT_EQ(p->ibsContrast->intValue(), 2) << c.gray;
    EXPECT_EQ(p->ibsContrast->toolTip(), "0") << c.gray;
    EXPECT_EQ(summaryLines(p->summaryInfo()), c.summary) << c.gray;
  }
}

// Follows the remembered levels through manual, the printer's setting, a second showing, manual
// again and off, checking the stored keys at each change.
TEST_F(ColorMonoPanelTest, ManualLevelsAreStoredAndComeBackAfterThePrintersSetting) {
  auto p = opened();
  ASSERT_TRUE(chooseItem(p->ibGrayCorrection.get(), "Manual"));
  // The levels come from where the sliders stand: position 0 is the key "1" and position 2 the key
  // "3".
  EXPECT_EQ(host->settings(),
            (Strings{"GrayCorrection=Manual", "QenBrightness=1", "QenContrast=3"}));
  // userSet acts as the user's drag and runs the action, so positions 3 and 4 are stored and
  // remembered as "4" and "5".
  p->ibsBrightness->userSet(3);
  p->ibsContrast->userSet(4);
  // While the user moves them, the tool tips are the levels' keywords.
  EXPECT_EQ(p->ibsBrightness->toolTip(), "4");
  EXPECT_EQ(p->ibsContrast->toolTip(), "5");
  ASSERT_TRUE(chooseItem(p->ibGrayCorrection.get(), "Printer Setting"));
  EXPECT_EQ(host->settings(),
            (Strings{"GrayCorrection=PrinterS", "QenBrightness=PrinterS", "QenContrast=PrinterS"}));
  EXPECT_FALSE(p->ibsBrightness->isEnabled());
  // Showing the panel again reads the stored keys, which now say the printer's setting for both
  // levels. The sliders must still stand at 3 and 4, so those positions can come only from the
  // remembered levels.
  p->willShow();
  EXPECT_EQ(p->ibsBrightness->intValue(), 3);
  EXPECT_EQ(p->ibsContrast->intValue(), 4);
  EXPECT_EQ(p->ibsContrast->toolTip(), "+2");
  ASSERT_TRUE(chooseItem(p->ibGrayCorrection.get(), "Manual"));
  EXPECT_EQ(host->settings(),
            (Strings{"GrayCorrection=Manual", "QenBrightness=4", "QenContrast=5"}));
  ASSERT_TRUE(chooseItem(p->ibGrayCorrection.get(), "Off"));
  EXPECT_EQ(host->settings(),
            (Strings{"GrayCorrection=FalseM", "QenBrightness=PrinterS", "QenContrast=PrinterS"}));
  // None of these asks the host.
  EXPECT_EQ(host->asked, Strings());
}

// The second PPD has a colour mode but no gray correction, so the sliders, their end labels and
// the gray pop-up are hidden, and neither the summary nor the save mentions them.
TEST_F(ColorMonoPanelTest, WithoutGrayCorrectionOnlyTheColourModeIsShownStoredAndSummarised) {
  auto p = opened({}, fixture("fixture-panels.ppd"));
  for (widgets::View* v : {static_cast<widgets::View*>(p->ibsBrightness.get()),
                           static_cast<widgets::View*>(p->ibsContrast.get()),
                           static_cast<widgets::View*>(p->ibDimmestLabel.get()),
                           static_cast<widgets::View*>(p->ibBrightestLabel.get()),
                           static_cast<widgets::View*>(p->ibLowestLabel.get()),
                           static_cast<widgets::View*>(p->ibHighestLabel.get()),
                           static_cast<widgets::View*>(p->ibGrayCorrection.get())}) {
    EXPECT_TRUE(v->isHidden());
  }
  EXPECT_FALSE(p->ibColorMode->isHidden());
  EXPECT_EQ(summaryLines(p->summaryInfo()), Strings{"Color Mode=Grayscale"});
  std::string error;
  EXPECT_TRUE(p->saveValuesAndReturnError(&error));
  EXPECT_EQ(host->settings(), Strings{"ColorMode=Gray"});
}

// The refusal is checked on both sides: the pop-up is back on its first entry and nothing was
// stored. With the refusal lifted, the same choice goes through.
TEST_F(ColorMonoPanelTest, ARefusedColourModeComesBack) {
  auto p = opened();
  host->refused = {"ColorMode=BlackOnly"};
  ASSERT_TRUE(chooseItem(p->ibColorMode.get(), "Black Only"));
  EXPECT_EQ(host->asked, Strings{"ColorMode=BlackOnly"});
  EXPECT_EQ(p->ibColorMode->indexOfSelectedItem(), 0);
  EXPECT_EQ(host->settings(), Strings());
  host->refused.clear();
  ASSERT_TRUE(chooseItem(p->ibColorMode.get(), "Black Only"));
  EXPECT_EQ(host->settings(), Strings{"ColorMode=BlackOnly"});
}

// Saves three times: on a fresh panel, after choosing manual, and with a refusal in place.
TEST_F(ColorMonoPanelTest, SavingStoresEveryChoiceWithoutAskingTheHost) {
  auto p = opened();
  std::string error;
  EXPECT_TRUE(p->saveValuesAndReturnError(&error));
  EXPECT_EQ(host->settings(), (Strings{"ColorMode=Gray", "GrayCorrection=PrinterS",
                                       "QenBrightness=PrinterS", "QenContrast=PrinterS"}));
  ASSERT_TRUE(chooseItem(p->ibGrayCorrection.get(), "Manual"));
  // Moved in code and not by userSet, so the save has to read the slider itself: position 1 gives
  // the key "2".
  p->ibsBrightness->setIntValue(1);
  EXPECT_TRUE(p->saveValuesAndReturnError(&error));
  EXPECT_EQ(host->settings(), (Strings{"ColorMode=Gray", "GrayCorrection=Manual", "QenBrightness=2",
                                       "QenContrast=3"}));
  // The refusal has no effect, because a save does not ask the host; it returns true and the list
  // of questions stays empty.
  host->refused = {"ColorMode=Gray"};
  EXPECT_TRUE(p->saveValuesAndReturnError(&error));
  EXPECT_EQ(host->asked, Strings());
}

// Without a model the panel still loads its view and leaves a trace line, a refresh does no harm,
// and the summary is empty because there are no settings to name.
TEST_F(ColorMonoPanelTest, WithoutAModelThePanelStillOpens) {
  ColorMonoPanelController p(nullptr);
  EXPECT_TRUE(p.panelView());
  EXPECT_GE(traced("ColorMonoPanelController::Its nil so"), 1u);
  p.setUIMenuItems();
  EXPECT_EQ(summaryLines(p.summaryInfo()), Strings());
}

}  // namespace
}  // namespace panesuite
