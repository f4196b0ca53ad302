// The quality panels, both variants, on the sample T9 queue for the print
// dialog: the toner darkness as the printer's setting (slider off, on the
// first level) or a stored level (manual, slider on it), the manual level
// remembered across the printer's setting, refused choices and levels
// coming back, the resolution under "QNResolution" when the PPD names it
// so, pixel boost on the mono variant only, the save and the summary.
#include <gtest/gtest.h>

#include "QualityPanel.h"
#include "RecordingHost.h"

namespace panesuite {
namespace {

namespace widgets = platform::widgets;
using testing::finishingSample;
using testing::RecordingHost;
using testing::summaryLines;

// Either variant's controls, by role.
struct QualityControls {
  // Keeps the controller alive, and with it the outlets from which the plain pointers below are
  // taken.
  std::shared_ptr<QualityControllerBase> panel;
  widgets::PopUpButton* resolution;
  widgets::PopUpButton* halftone;
  widgets::PopUpButton* pixelBoost;  // none on the colour variant
  widgets::PopUpButton* mode;
  widgets::Slider* slider;
  widgets::TextField* lightest;
  widgets::TextField* darkest;
  widgets::TextField* tonerLabel;
};

// Builds a complete panel over a recording host, so that the tests can work the controls and then
// look at what reached the print settings.
class QualityTest : public testing::PanelTest {
 protected:
  // The mono variant for true, the colour one for false.
  QualityControls panel(std::map<std::string, std::string> stored = {},
                        const std::string& ppd = finishingSample(), bool mono = true) {
    // Every call makes a new host. A test that builds a second panel therefore sees that panel's
    // settings through the member, not the first one's.
    host = std::make_shared<RecordingHost>(ppd, stored);
    // Store and bridge share one host, so the PPD that is read and the settings that are written
    // belong together.
    auto store = std::make_shared<PPDDataStorage>(host);
    auto bridge = std::make_shared<PrinterSettingHandler>(host);
    QualityControls c{};
    if (mono) {
      auto p = std::make_shared<QualityMonoPanelController>(
          std::make_shared<QualityMonoPanelModel>(store, bridge));
      // Has to come before the outlets are read below, since panelView loads the interface that
      // fills them.
      EXPECT_TRUE(p->panelView());
      // The order must follow the fields of QualityControls. Pop-ups share a type, as do the
      // labels, so a mix-up would compile and make the tests check the wrong control.
      c = {p,
           p->_ibpResolution.get(),
           p->_ibpHalftone.get(),
           p->_ibpPixelBoost.get(),
           p->_ibpTonerDarkness.get(),
           p->_ibsTonerDarknessSlider.get(),
           p->_ibsLightestLabel.get(),
           p->_ibsDarkestLabel.get(),
           p->_ibToneDarknessLabel.get()};
    } else {
      auto p = std::make_shared<QualityPanelController>(
          std::make_shared<QualityPanelModel>(store, bridge));
      EXPECT_TRUE(p->panelView());
      c = {p,
           p->ibpResolution.get(),
           p->ibpEnhanceFineLines.get(),
           nullptr,
           p->ibpTonerDarkness.get(),
           p->ibsManualDarknessValue.get(),
           p->ibLightestLabel.get(),
           p->ibDarkestLabel.get(),
           p->ibTonerDarknessLabel.get()};
    }
    std::string error;
    // panelView fills the menus without choosing anything; the restore then brings the stored
    // values onto the controls.
    c.panel->restoreValuesAndReturnError(&error);
    return c;
  }

  // A user's move of the slider to a level's position.
  static void slide(const QualityControls& c, long position) {
    // Positions count from 0, so on the sample's levels position 5 means "6". The move also runs
    // the slider's action, which is why the tests find the setting changed right after it.
    c.slider->userSet(static_cast<double>(position));
  }

  std::shared_ptr<RecordingHost> host;
};

// Runs its tests on both variants; the parameter is true for mono and goes straight into panel().
class QualityPanelTest : public QualityTest, public ::testing::WithParamInterface<bool> {};

TEST_P(QualityPanelTest, ThePrintersSettingTurnsTheSliderOffOnTheFirstLevel) {
  auto c = panel({{"TonerDarkness", "PrinterS"}}, finishingSample(), GetParam());
  EXPECT_EQ(c.mode->itemTitles(), (std::vector<std::string>{"Printer Setting", "Manual"}));
  EXPECT_EQ(c.mode->indexOfSelectedItem(), 0);
  EXPECT_FALSE(c.slider->isEnabled());
  EXPECT_EQ(c.slider->titleColor(), widgets::Color::DisabledControlText);
  EXPECT_EQ(c.lightest->textColor(), widgets::Color::DisabledControlText);
  // No manual level has been remembered yet and "PrinterS" is not a level, so the slider rests at
  // 0, whose level is "1".
  EXPECT_EQ(c.slider->intValue(), 0);
  EXPECT_EQ(c.slider->toolTip(), "1");
  // One tick a level, the ends named by their levels.
  EXPECT_EQ(c.slider->numberOfTickMarks(), 10);
  // Ten levels occupy the positions 0 to 9.
  EXPECT_DOUBLE_EQ(c.slider->maxValue(), 9);
  EXPECT_TRUE(c.slider->allowsTickMarkValuesOnly());
  EXPECT_EQ(c.lightest->stringValue(), "Lightest (1)");
  EXPECT_EQ(c.darkest->stringValue(), "Darkest (10)");
  EXPECT_EQ(c.tonerLabel->stringValue(), "Toner Darkness:");
  // Opening the view again does not repeat the levels in the end labels.
  c.panel->panelView();
  EXPECT_EQ(c.lightest->stringValue(), "Lightest (1)");
}

TEST_P(QualityPanelTest, AStoredLevelSelectsManualAndPlacesTheSlider) {
  auto c = panel({{"TonerDarkness", "8"}}, finishingSample(), GetParam());
  EXPECT_EQ(c.mode->titleOfSelectedItem(), "Manual");
  EXPECT_TRUE(c.slider->isEnabled());
  // "8" is the eighth level, hence position 7.
  EXPECT_EQ(c.slider->intValue(), 7);
  EXPECT_EQ(c.slider->toolTip(), "8");
  EXPECT_EQ(c.panel->manualLevel(), std::optional<std::string>("8"));
  // The toner line is the last one because summaryInfo adds it after the other features.
  EXPECT_EQ(summaryLines(c.panel->summaryInfo()).back(), "Toner Darkness=8");
  // The PPD's default, the printer's setting, when nothing is stored.
  auto d = panel({}, finishingSample(), GetParam());
  EXPECT_EQ(d.mode->titleOfSelectedItem(), "Printer Setting");
  EXPECT_EQ(summaryLines(d.panel->summaryInfo()).back(), "Toner Darkness=Printer Setting");
}

TEST_P(QualityPanelTest, ManualAfterThePrintersSettingRestoresTheEarlierLevel) {
  auto c = panel({{"TonerDarkness", "PrinterS"}}, finishingSample(), GetParam());
  // Row 1 is "Manual". The slider still rests on position 0, so switching over stores "1" at once,
  // before it is moved.
  ASSERT_TRUE(c.mode->userSelect(1));
  EXPECT_EQ(host->setting("TonerDarkness"), "1");
  slide(c, 5);
  EXPECT_EQ(host->setting("TonerDarkness"), "6");
  // While dragging, the tool tip is the level's keyword.
  EXPECT_EQ(c.slider->toolTip(), "6");
  // Back to the printer's setting: the host gets "PrinterS" while the controller goes on
  // remembering "6".
  ASSERT_TRUE(c.mode->userSelect(0));
  EXPECT_EQ(host->setting("TonerDarkness"), "PrinterS");
  EXPECT_FALSE(c.slider->isEnabled());
  // The dialog refreshes the panel meanwhile: the slider keeps the level.
  c.panel->willShow();
  EXPECT_EQ(c.slider->intValue(), 5);
  ASSERT_TRUE(c.mode->userSelect(1));
  EXPECT_EQ(host->setting("TonerDarkness"), "6");
  EXPECT_TRUE(c.slider->isEnabled());
  EXPECT_EQ(summaryLines(c.panel->summaryInfo()).back(), "Toner Darkness=6");
}

TEST_P(QualityPanelTest, ARefusedTonerChoiceComesBack) {
  auto c = panel({{"TonerDarkness", "4"}}, finishingSample(), GetParam());
  // Refusals are written as keyword and choice, so other toner levels are still accepted.
  host->refused = {"TonerDarkness=9", "TonerDarkness=PrinterS"};
  // Position 8 is "9", which is refused. The panel returns to the stored "4", that is position 3,
  // with tool tip and remembered level to match.
  slide(c, 8);
  EXPECT_EQ(host->setting("TonerDarkness"), "4");
  EXPECT_EQ(c.slider->intValue(), 3);
  EXPECT_EQ(c.slider->toolTip(), "4");
  EXPECT_EQ(c.panel->manualLevel(), std::optional<std::string>("4"));
  EXPECT_EQ(summaryLines(c.panel->summaryInfo()).back(), "Toner Darkness=4");
  // The mode too.
  ASSERT_TRUE(c.mode->userSelect(0));
  EXPECT_EQ(host->setting("TonerDarkness"), "4");
  EXPECT_EQ(c.mode->titleOfSelectedItem(), "Manual");
  EXPECT_TRUE(c.slider->isEnabled());
  // A refused resolution and halftone come back as well.
  host->refused = {"Resolution=1200dpi", "Halftone=Smooth"};
  ASSERT_TRUE(c.resolution->userSelect(1));
  EXPECT_EQ(c.resolution->titleOfSelectedItem(), "600 dpi");
  ASSERT_TRUE(c.halftone->userSelect(2));
  EXPECT_EQ(c.halftone->titleOfSelectedItem(), "Normal");
  // Nothing was stored at any time: the "600 dpi" shown after the refusal is the PPD's default.
  EXPECT_EQ(host->setting("Resolution"), "(none)");
}

TEST_P(QualityPanelTest, TheResolutionGoesUnderQNResolutionWhenThePPDNamesItSo) {
  // The feature is renamed throughout the sample, including its default and its order dependency,
  // so that the PPD stays consistent and offers "QNResolution" alone.
  const std::string ppd = variantOf(
      finishingSample(),
      {{"*OpenUI *Resolution/", "*OpenUI *QNResolution/"},
       {"*OrderDependency: 20 AnySetup *Resolution", "*OrderDependency: 20 AnySetup *QNResolution"},
       {"*DefaultResolution:", "*DefaultQNResolution:"},
       {"*Resolution 600dpi/", "*QNResolution 600dpi/"},
       {"*Resolution 1200dpi/", "*QNResolution 1200dpi/"},
       {"*CloseUI: *Resolution", "*CloseUI: *QNResolution"}});
  auto c = panel({}, ppd, GetParam());
  ASSERT_EQ(c.resolution->itemTitles(), (std::vector<std::string>{"600 dpi", "1200 dpi"}));
  ASSERT_TRUE(c.resolution->userSelect(1));
  EXPECT_EQ(host->setting("QNResolution"), "1200dpi");
  // The choice must go under one keyword and not under both.
  EXPECT_EQ(host->setting("Resolution"), "(none)");
  // Without either, the resolution pop-up is hidden.
  auto d = panel({}, variantOf(ppd, {{"*OpenUI *QNResolution/", "*OpenUI *QNResolutionX/"}}),
                 GetParam());
  // With "QNResolution" renamed away the model falls back to "Resolution", which this PPD does not
  // have either.
  EXPECT_TRUE(d.resolution->isHidden());
}

TEST_P(QualityPanelTest, SavingStoresEveryPopUpAndTheLevelInManualMode) {
  auto c = panel({{"TonerDarkness", "3"}}, finishingSample(), GetParam());
  slide(c, 1);
  // The slider's move has already asked the host once; clearing the record leaves the questions of
  // the save alone.
  host->asked.clear();
  std::string error;
  EXPECT_TRUE(c.panel->saveValuesAndReturnError(&error));
  // The save also asks for choices the user never touched, with the PPD's defaults as values.
  std::vector<std::string> expected = {"Resolution=600dpi", "Halftone=Normal"};
  if (GetParam()) expected.push_back("QenPixelBoost=PrinterS");
  // Position 1 is the level "2"; the manual entry itself must not reach the host.
  expected.push_back("TonerDarkness=2");
  EXPECT_EQ(host->asked, expected);
  EXPECT_EQ(c.panel->manualLevel(), std::optional<std::string>("2"));
  // The summary shows titles where the save uses keywords: "600 dpi" here against "600dpi" above.
  std::vector<std::string> summary = {"Resolution=600 dpi", "Halftone=Normal"};
  if (GetParam()) summary.push_back("Pixel Boost=Printer Setting");
  summary.push_back("Toner Darkness=2");
  EXPECT_EQ(summaryLines(c.panel->summaryInfo()), summary);
}

// Bool() supplies false and true, and the generator names the runs Colour and Mono, so a failure
// tells which variant broke.
INSTANTIATE_TEST_SUITE_P(Variants, QualityPanelTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Mono" : "Colour"; });

// Holds the cases that use the mono default of panel() or need no parameter.
class QualityMonoPanelTest : public QualityTest {};

TEST_F(QualityMonoPanelTest, PixelBoostIsTheMonoVariantsAlone) {
  auto c = panel({{"QenPixelBoost", "FontsAndImages"}});
  EXPECT_EQ(c.pixelBoost->titleOfSelectedItem(), "Fonts and Images");
  // Row 2 is "Fonts", and its keyword is what gets stored.
  ASSERT_TRUE(c.pixelBoost->userSelect(2));
  EXPECT_EQ(host->setting("QenPixelBoost"), "Fonts");
  // A PPD without it: the pop-up stays empty, the key is never written.
  const std::string ppd =
      variantOf(finishingSample(), {{"*OpenUI *QenPixelBoost/", "*OpenUI *QenPixelBoostX/"}});
  auto d = panel({}, ppd);
  EXPECT_EQ(d.pixelBoost->numberOfItems(), 0u);
  // The pop-up is not hidden, unlike that of a missing resolution, because a missing pixel boost
  // is skipped before any filling.
  EXPECT_FALSE(d.pixelBoost->isHidden());
  std::string error;
  EXPECT_TRUE(d.panel->saveValuesAndReturnError(&error));
  EXPECT_EQ(host->setting("QenPixelBoost"), "(none)");
  for (const std::string& line : summaryLines(d.panel->summaryInfo())) {
    EXPECT_EQ(line.find("Pixel Boost"), std::string::npos) << line;
  }
  // The colour variant names no pixel boost.
  QualityPanelModel colour(std::make_shared<PPDDataStorage>(host),
                           std::make_shared<PrinterSettingHandler>(host));
  // "TonerDarkness" appears twice because mode and level each map to it; the list follows the
  // numbers of the feature types.
  EXPECT_EQ(colour.getSupportedPPDOption(),
            (std::vector<std::string>{"Resolution", "TonerDarkness", "TonerDarkness", "Halftone"}));
}

TEST_F(QualityMonoPanelTest, WithoutTonerDarknessTheSliderIsNotPrepared) {
  const std::string ppd =
      variantOf(finishingSample(), {{"*OpenUI *TonerDarkness/", "*OpenUI *TonerDarknessX/"}});
  auto c = panel({}, ppd);
  EXPECT_EQ(c.mode->numberOfItems(), 0u);
  // Tick marks, range and end labels are set only when the PPD has the feature, so the five ticks
  // loaded with the view remain.
  EXPECT_EQ(c.slider->numberOfTickMarks(), 5) << "as the interface file has it";
  EXPECT_EQ(c.lightest->stringValue(), "");
  std::string error;
  EXPECT_TRUE(c.panel->saveValuesAndReturnError(&error));
  EXPECT_EQ(host->setting("TonerDarkness"), "(none)");
  // The toner line is left out altogether instead of appearing with an empty value.
  EXPECT_EQ(summaryLines(c.panel->summaryInfo()),
            (std::vector<std::string>{"Resolution=600 dpi", "Halftone=Normal",
                                      "Pixel Boost=Printer Setting"}));
}

// A null model means no dictionaries at all. Loading, saving and the summary must still run
// through on both variants.
TEST_F(QualityMonoPanelTest, WithoutAModelTheControlsStayEmpty) {
  for (bool mono : {true, false}) {
    std::shared_ptr<QualityControllerBase> p;
    if (mono) {
      p = std::make_shared<QualityMonoPanelController>(nullptr);
    } else {
      p = std::make_shared<QualityPanelController>(nullptr);
    }
    ASSERT_TRUE(p->panelView());
    std::string error;
    EXPECT_TRUE(p->saveValuesAndReturnError(&error));
    // summaryInfo adds the resolution without an availability check, yet no line may appear when
    // there is no value for it.
    EXPECT_EQ(summaryLines(p->summaryInfo()), std::vector<std::string>());
  }
  // The trace begins with the name that each constructor hands to the base. Several calls may
  // report the missing model, so the count is a minimum.
  EXPECT_GE(traced("QualityMonoPanelController::Its nil so"), 1u);
  EXPECT_GE(traced("QualityPanelController::Its nil so"), 1u);
}

}  // namespace
}  // namespace panesuite
