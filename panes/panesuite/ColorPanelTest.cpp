// The colour panel of colour printers: its four tabs and their controls
// from the PPD, the manual corrections under each method, the printer's or
// manual colour balance and RGB levels with the user's last manual levels
// remembered, the stores with and without the host's answer (a refused
// choice or level comes back), saving, the summary, a PPD without the
// toner saver, and a mode list without the printer's setting.
#include <gtest/gtest.h>

#include "ColorPanel.h"
#include "RecordingHost.h"

namespace panesuite {
namespace {

namespace widgets = platform::widgets;
using testing::chooseItem;
using testing::fixture;
using testing::RecordingHost;
using testing::summaryLines;
using Model = ColorPanelModel;
using Strings = std::vector<std::string>;

// Each call of made or opened puts a new host in place, so checks on host after a second opened
// speak of the latest panel only.
class ColorPanelTest : public testing::PanelTest {
 protected:
  // Builds the panel without opening it, for what must work before the view is loaded. The storage
  // and the setting handler share one host, so whatever either of them stores or asks is recorded
  // in the same place.
  std::shared_ptr<ColorPanelController> made(
      std::map<std::string, std::string> stored = {},
      const std::string& ppd = fixture("fixture-color.ppd")) {
    host = std::make_shared<RecordingHost>(ppd, stored);
    return std::make_shared<ColorPanelController>(std::make_shared<ColorPanelModel>(
        std::make_shared<PPDDataStorage>(host), std::make_shared<PrinterSettingHandler>(host)));
  }
  // The same set-up as made, but the panel comes back opened, so its outlets can be used. Settings
  // passed in stored are there before the panel first reads them.
  std::shared_ptr<ColorPanelController> opened(
      std::map<std::string, std::string> stored = {},
      const std::string& ppd = fixture("fixture-color.ppd")) {
    host = std::make_shared<RecordingHost>(ppd, stored);
    return testing::openedPanel<ColorPanelController, ColorPanelModel>(host);
  }
  std::shared_ptr<RecordingHost> host;
};

// A label is judged by its text colour, the sign of a control that is out of the user's reach; the
// tests hold sliders to the same colour besides their enabled state.
bool greyed(const widgets::Control* c) {
  return widgets::isGreyed(c->textColor());
}

// The order, image, text, graphics, CMYK, is what the expected index lists rely on: {1, 2, 1, 1}
// has the 2 for the text pop-up.
std::vector<widgets::PopUpButton*> manualPopUps(ColorPanelController& p) {
  return {p.ibCCRBGImage.get(), p.ibCCRBGText.get(), p.ibCCRGBGraphics.get(), p.ibCCCMYK.get()};
}

std::vector<widgets::TextField*> manualLabels(ColorPanelController& p) {
  return {p.ibCCRBGImageLabel.get(), p.ibCCRBGTextLabel.get(), p.ibCCRGBGraphicsLabel.get(),
          p.ibCCCMYKLabel.get()};
}

// The order matches the one in which the panel asks for the levels: cyan, magenta, yellow, black.
// Expected positions are read in that order too.
std::vector<widgets::Slider*> balanceSliders(ColorPanelController& p) {
  return {p.ibCBRedCyan.get(), p.ibCBGreenMagenta.get(), p.ibCBBlueYellow.get(),
          p.ibCBWhiteBlack.get()};
}

std::vector<widgets::Slider*> rgbSliders(ColorPanelController& p) {
  return {p.ibRGBBrightness.get(), p.ibRGBContrast.get(), p.ibRGBSaturation.get()};
}

// The RGB sliders' labels and end labels.
std::vector<widgets::TextField*> rgbLabels(ColorPanelController& p) {
  return {p.ibRGBBrightnessLabel.get(),       p.ibRGBDimmestLabel.get(),
          p.ibRGBBrightestLabel.get(),        p.ibRGBContrastLabel.get(),
          p.ibRGBContrastLowestLabel.get(),   p.ibRGBContrastHighestLabel.get(),
          p.ibRGBSaturationLabel.get(),       p.ibRGBSaturationLowestLabel.get(),
          p.ibRGBSaturationHighestLabel.get()};
}

// Positions count from 0, while the stored keywords run from 1 to 5 and the shown texts from -2 to
// +2. Position 3 is therefore keyword "4" and text "+1".
std::vector<long> positions(const std::vector<widgets::Slider*>& sliders) {
  std::vector<long> out;
  for (auto* s : sliders) out.push_back(s->intValue());
  return out;
}

// An index of -1 stands for a pop-up with nothing selected, which happens when the stored key is
// none of its items.
std::vector<long> selections(const std::vector<widgets::PopUpButton*>& popUps) {
  std::vector<long> out;
  for (auto* p : popUps) out.push_back(p->indexOfSelectedItem());
  return out;
}

// The summary of a panel with nothing stored. Lines with nothing after the equals sign are group
// headings. Tests pick lines by index, so the order matters: 2 is the toner saver, 3 the method, 4
// to 7 the four corrections and 12 the black balance.
const Strings kPrintersSummary = {"Color=",
                                  "Color Mode=Color",
                                  "Toner Saver=Off",
                                  "Correction Method=Printer Setting",
                                  "RGB Images=Printer Setting",
                                  "RGB Text=Printer Setting",
                                  "RGB Graphics=Printer Setting",
                                  "CMYK Colors=Printer Setting",
                                  "Color Balance=",
                                  "Cyan Balance=Printer Setting",
                                  "Magenta Balance=Printer Setting",
                                  "Yellow Balance=Printer Setting",
                                  "Black Balance=Printer Setting",
                                  "RGB Correction=",
                                  "Brightness=Printer Setting",
                                  "Contrast=Printer Setting",
                                  "Saturation=Printer Setting"};

TEST_F(ColorPanelTest, TheFourTabsAndTheirControlsComeFromThePPD) {
  auto p = opened();
  ASSERT_TRUE(p->ibTabColorView);
  Strings tabs;
  for (size_t i = 0; i < p->ibTabColorView->numberOfTabViewItems(); ++i) {
    tabs.push_back(p->ibTabColorView->tabViewItemAtIndex(i)->label);
  }
  EXPECT_EQ(tabs, (Strings{"Color", "Color Correction", "RGB Correction", "Color Balance"}));
  // Each title stands over its own controls.
  EXPECT_EQ(p->ibTabColorView->tabViewItemAtIndex(0), p->ibTabColorGeneral.get());
  EXPECT_EQ(p->ibTabColorView->tabViewItemAtIndex(1), p->ibTabColorCorrection.get());
  EXPECT_EQ(p->ibTabColorView->tabViewItemAtIndex(2), p->ibTabRGBCorrection.get());
  EXPECT_EQ(p->ibTabColorView->tabViewItemAtIndex(3), p->ibTabColorBalance.get());
  // This outlet stays empty here; the first tab hangs on ibTabColorGeneral instead.
  EXPECT_FALSE(p->ibTabGeneral);

  // The label pointers are taken once, before the loop, so the second pass looks at the same
  // objects after panelView has run again. An end text that was added onto itself would then read
  // "Dimmest (-2) (-2)" and fail.
  const std::pair<widgets::TextField*, const char*> labels[] = {
      {p->ibGenColorModeLabel.get(), "Color Mode:"},
      {p->ibGenColorSaverLabel.get(), "Toner Saver:"},
      {p->ibColorCorrectionLabel.get(), "Correction Method:"},
      {p->ibCCRBGImageLabel.get(), "RGB Images:"},
      {p->ibCCRBGTextLabel.get(), "RGB Text:"},
      {p->ibCCRGBGraphicsLabel.get(), "RGB Graphics:"},
      {p->ibCCCMYKLabel.get(), "CMYK Colors:"},
      {p->ibRGBCorrectionLabel.get(), "RGB Correction:"},
      {p->ibColorBalanceLabel.get(), "Color Balance:"},
      {p->ibRGBBrightnessLabel.get(), "Brightness:"},
      {p->ibRGBContrastLabel.get(), "Contrast:"},
      {p->ibRGBSaturationLabel.get(), "Saturation:"},
      // The slider ends: the string, then the first or last level.
      {p->ibRGBDimmestLabel.get(), "Dimmest (-2)"},
      {p->ibRGBBrightestLabel.get(), "Brightest (+2)"},
      {p->ibRGBContrastLowestLabel.get(), "Lowest (-2)"},
      {p->ibRGBContrastHighestLabel.get(), "Highest (+2)"},
      {p->ibRGBSaturationLowestLabel.get(), "Lowest (-2)"},
      {p->ibRGBSaturationHighestLabel.get(), "Highest (+2)"},
      {p->ibCBRedLabel.get(), "Red (-2)"},
      {p->ibCBCyanLabel.get(), "Cyan (+2)"},
      {p->ibCBGreenLabel.get(), "Green (-2)"},
      {p->ibCBMagentaLabel.get(), "Magenta (+2)"},
      {p->ibCBBlueLabel.get(), "Blue (-2)"},
      {p->ibCBYellowLabel.get(), "Yellow (+2)"},
      {p->ibCBWhiteLabel.get(), "White (-2)"},
      {p->ibCBBlackLabel.get(), "Black (+2)"}};
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& l : labels) {
      // An unconnected outlet gives a null pointer, so the test must stop here before the text is
      // read through it.
      ASSERT_TRUE(l.first) << l.second;
      EXPECT_EQ(l.first->stringValue(), l.second);
    }
    // Opened again, the ends are built from their strings anew.
    p->panelView();
  }
  EXPECT_EQ(p->ibColorCorrection->itemTitles(),
            (Strings{"Printer Setting", "Off", "Automatic", "Manual"}));
  EXPECT_EQ(p->ibCCRBGImage->itemTitles(), (Strings{"Vivid", "Photographic", "No Adjustment"}));
  EXPECT_EQ(p->ibRGBCorrection->itemTitles(), (Strings{"Printer Setting", "Manual"}));
  EXPECT_EQ(p->ibColorBalance->itemTitles(), (Strings{"Printer Setting", "Manual"}));
  // Five ticks over 0 to 4 put the ticks exactly one apart, and with tick values only a slider can
  // rest on whole positions alone. The step from position to keyword, one more, depends on that.
  std::vector<widgets::Slider*> sliders = balanceSliders(*p);
  for (auto* s : rgbSliders(*p)) sliders.push_back(s);
  for (auto* s : sliders) {
    EXPECT_EQ(s->numberOfTickMarks(), 5);
    EXPECT_TRUE(s->allowsTickMarkValuesOnly());
    EXPECT_EQ(s->minValue(), 0);
    EXPECT_EQ(s->maxValue(), 4);
  }
  // Opening the panel stores nothing and asks nothing.
  EXPECT_EQ(host->settings(), Strings());
  EXPECT_EQ(host->asked, Strings());
}

TEST_F(ColorPanelTest, TheManualCorrectionsAreTheUsersOnlyUnderTheManualMethod) {
  struct Case {
    const char* method;
    bool enabled;
  } cases[] = {{"Auto", false}, {"PrinterS", false}, {"FalseM", false}, {"Manual", true}};
  for (const auto& c : cases) {
    auto p = opened({{"MediaColor", c.method}});
    for (auto* popUp : manualPopUps(*p)) EXPECT_EQ(popUp->isEnabled(), c.enabled) << c.method;
    for (auto* label : manualLabels(*p)) EXPECT_EQ(greyed(label), !c.enabled) << c.method;
    // The PPD defaults, none of them a first entry.
    EXPECT_EQ(selections(manualPopUps(*p)), (std::vector<long>{1, 2, 1, 1})) << c.method;
  }
  auto p = opened({{"MediaColor", "Auto"}});
  EXPECT_TRUE(chooseItem(p->ibColorCorrection.get(), "Manual"));
  for (auto* popUp : manualPopUps(*p)) EXPECT_TRUE(popUp->isEnabled());
  for (auto* label : manualLabels(*p)) EXPECT_FALSE(greyed(label));
  // Choosing the method stores all four corrections along with it, although the user touched none
  // of them: each takes the key of the item its pop-up shows. The expected list is in key order,
  // not in the order of storing.
  EXPECT_EQ(host->settings(),
            (Strings{"ManualCMYK=Euroscale", "ManualRGBGraphics=Natural", "ManualRGBImage=Photo",
                     "ManualRGBText=NoAdjust", "MediaColor=Manual"}));
  EXPECT_TRUE(chooseItem(p->ibCCRBGText.get(), "Vivid"));
  EXPECT_TRUE(chooseItem(p->ibCCCMYK.get(), "SWOP"));
  EXPECT_EQ(host->setting("ManualRGBText"), "Vivid");
  EXPECT_EQ(host->setting("ManualCMYK"), "SWOP");
  // The method and its choices are stored without asking the host.
  EXPECT_EQ(host->asked, Strings());
}

// Leaving the manual method overwrites the four correction keys. They do not get the chosen
// method's key but the first one of the method list, PrinterS: choosing Off stores
// MediaColor=FalseM, yet ManualCMYK=PrinterS.
TEST_F(ColorPanelTest, AnotherMethodStoresTheMethodListsFirstKeyUnderTheFourManualKeys) {
  struct Case {
    const char* title;
    const char* method;
  } cases[] = {{"Off", "FalseM"}, {"Automatic", "Auto"}, {"Printer Setting", "PrinterS"}};
  for (const auto& c : cases) {
    auto p = opened({{"MediaColor", "Manual"}});
    ASSERT_TRUE(chooseItem(p->ibColorCorrection.get(), c.title)) << c.title;
    EXPECT_EQ(host->settings(), (Strings{"ManualCMYK=PrinterS", "ManualRGBGraphics=PrinterS",
                                         "ManualRGBImage=PrinterS", "ManualRGBText=PrinterS",
                                         std::string("MediaColor=") + c.method}))
        << c.title;
    for (auto* popUp : manualPopUps(*p)) EXPECT_FALSE(popUp->isEnabled()) << c.title;
    EXPECT_EQ(host->asked, Strings()) << c.title;
    // The summary does not read those stored keys back for the user. It repeats the title of the
    // chosen method, so after Off the line is "RGB Images=Off", not the printer's setting.
    Strings lines = summaryLines(p->summaryInfo());
    EXPECT_EQ(
        Strings(lines.begin() + 4, lines.begin() + 8),
        (Strings{std::string("RGB Images=") + c.title, std::string("RGB Text=") + c.title,
                 std::string("RGB Graphics=") + c.title, std::string("CMYK Colors=") + c.title}));
  }
}

// Only a choice made by the user, or a save, makes the panel remember a pop-up's position. A
// remembered position wins over the stored key when the panel is shown under another method;
// without one, the stored key is looked up among the items.
TEST_F(ColorPanelTest, UnderThePrintersMethodThePopUpsKeepTheUsersChoices) {
  auto p = opened({{"MediaColor", "Manual"}});
  ASSERT_TRUE(chooseItem(p->ibCCRBGImage.get(), "Vivid"));
  // This stores PrinterS under all four keys, so from here on the image choice lives only in the
  // panel's memory.
  ASSERT_TRUE(chooseItem(p->ibColorCorrection.get(), "Automatic"));
  p->willShow();
  // The user's image choice stays, greyed; the other three show their
  // stored key, which is none of their items, so nothing is selected.
  EXPECT_EQ(selections(manualPopUps(*p)), (std::vector<long>{0, -1, -1, -1}));
  for (auto* popUp : manualPopUps(*p)) EXPECT_FALSE(popUp->isEnabled());
  // The summary names the method for all four all the same.
  Strings lines = summaryLines(p->summaryInfo());
  EXPECT_EQ(Strings(lines.begin() + 3, lines.begin() + 8),
            (Strings{"Correction Method=Automatic", "RGB Images=Automatic", "RGB Text=Automatic",
                     "RGB Graphics=Automatic", "CMYK Colors=Automatic"}));
  // Going back to manual writes the remembered image choice to the host again, in place of the
  // PrinterS stored under Automatic.
  ASSERT_TRUE(chooseItem(p->ibColorCorrection.get(), "Manual"));
  EXPECT_EQ(host->setting("ManualRGBImage"), "Vivid");
  // A save remembers every position as the user's.
  std::string error;
  ASSERT_TRUE(chooseItem(p->ibCCRBGText.get(), "Natural"));
  EXPECT_TRUE(p->saveValuesAndReturnError(&error));
  ASSERT_TRUE(chooseItem(p->ibColorCorrection.get(), "Off"));
  p->willShow();
  // The image stays at 0 and the text at 1, its Natural item. Graphics and CMYK had nothing
  // selected when the save took place, so they still have nothing.
  EXPECT_EQ(selections(manualPopUps(*p)), (std::vector<long>{0, 1, -1, -1}));
}

// The three levels share one mode pop-up, which shows Manual only if every one of them has a
// level. A single level on the printer's setting, or one not stored, is enough to show the
// printer's and to grey all three sliders.
TEST_F(ColorPanelTest, AnRGBLevelOnThePrintersSettingShowsThePrintersRGBMode) {
  struct Case {
    std::map<std::string, std::string> stored;
    bool printers;
    std::vector<long> at;
    Strings tips;
  } cases[] = {
      {{{"QenBrightness", "2"}, {"QenContrast", "PrinterS"}}, true, {1, 0, 0}, {"-1", "-2", "-2"}},
      {{{"QenBrightness", "2"}, {"QenContrast", "PrinterS"}, {"QenSaturation", "4"}},
       true,
       {1, 0, 3},
       {"-1", "-2", "+1"}},
      {{{"QenBrightness", "2"}, {"QenContrast", "3"}, {"QenSaturation", "4"}},
       false,
       {1, 2, 3},
       {"-1", "0", "+1"}},
      {{}, true, {0, 0, 0}, {"-2", "-2", "-2"}},
  };
  // In the first case brightness "2" is position 1 with the tip "-1", while contrast on PrinterS
  // and the unstored saturation both rest on position 0 with "-2". A stored level thus keeps its
  // place even on a greyed slider.
  for (const auto& c : cases) {
    auto p = opened(c.stored);
    EXPECT_EQ(p->ibRGBCorrection->indexOfSelectedItem(), c.printers ? 0 : 1);
    for (auto* s : rgbSliders(*p)) {
      EXPECT_EQ(s->isEnabled(), !c.printers);
      EXPECT_EQ(greyed(s), c.printers);
    }
    for (auto* label : rgbLabels(*p)) EXPECT_EQ(greyed(label), c.printers);
    EXPECT_EQ(positions(rgbSliders(*p)), c.at);
    Strings tips;
    for (auto* s : rgbSliders(*p)) tips.push_back(s->toolTip());
    EXPECT_EQ(tips, c.tips);
    // The balance has nothing stored: the printer's.
    EXPECT_EQ(p->ibColorBalance->indexOfSelectedItem(), 0);
  }
}

TEST_F(ColorPanelTest, BalanceManualAgainRestoresTheEarlierLevels) {
  auto p = opened();
  // With nothing remembered yet the sliders stand at position 0, so turning to manual asks for
  // keyword 1 for each of the four colours.
  ASSERT_TRUE(chooseItem(p->ibColorBalance.get(), "Manual"));
  EXPECT_EQ(host->asked,
            (Strings{"CyanBalance=1", "MagentaBalance=1", "YellowBalance=1", "BlackBalance=1"}));
  std::vector<widgets::Slider*> sliders = balanceSliders(*p);
  for (size_t i = 0; i < sliders.size(); ++i) {
    ASSERT_TRUE(sliders[i]->isEnabled());
    // The sliders get positions 1, 2, 3 and 4, which are stored as keywords 2, 3, 4 and 5.
    sliders[i]->userSet(static_cast<double>(i + 1));
    // While the user moves it, the tool tip is the level's keyword.
    EXPECT_EQ(sliders[i]->toolTip(), std::to_string(i + 2));
  }
  const Strings levels = {"BlackBalance=5", "CyanBalance=2", "MagentaBalance=3", "YellowBalance=4"};
  EXPECT_EQ(host->settings(), levels);
  ASSERT_TRUE(chooseItem(p->ibColorBalance.get(), "Printer Setting"));
  EXPECT_EQ(host->settings(), (Strings{"BlackBalance=PrinterS", "CyanBalance=PrinterS",
                                       "MagentaBalance=PrinterS", "YellowBalance=PrinterS"}));
  p->willShow();
  for (auto* s : sliders) EXPECT_FALSE(s->isEnabled());
  // The greyed sliders keep the user's levels, each with its text.
  EXPECT_EQ(positions(sliders), (std::vector<long>{1, 2, 3, 4}));
  // Once the panel is shown again the tip is the level's text instead of its keyword: position 4
  // now reads "+2", where it read "5" during the move.
  EXPECT_EQ(sliders[3]->toolTip(), "+2");
  // The levels come from the panel's memory, since the host holds only PrinterS for them by now.
  // Without that memory they would all go back to 1, as on the first turn to manual.
  ASSERT_TRUE(chooseItem(p->ibColorBalance.get(), "Manual"));
  EXPECT_EQ(host->settings(), levels);
}

TEST_F(ColorPanelTest, TheSummaryFollowsTheModesInItsOrder) {
  // Asked before the view is loaded, it names the same settings.
  auto titles = [](const Strings& lines) {
    Strings out;
    for (const auto& line : lines) out.push_back(line.substr(0, line.find('=')));
    return out;
  };
  EXPECT_EQ(titles(summaryLines(made()->summaryInfo())), titles(kPrintersSummary));
  // The printer's balance and RGB correction: their pop-ups' texts.
  EXPECT_EQ(summaryLines(opened()->summaryInfo()), kPrintersSummary);
  // With every level stored, the summary gives each level's own text, which is its keyword less 3:
  // cyan "2" becomes -1 and contrast "5" becomes +2. Under the manual method the corrections
  // likewise show their own items, here the defaults of the PPD.
  auto p = opened({{"MediaColor", "Manual"},
                   {"CyanBalance", "2"},
                   {"MagentaBalance", "3"},
                   {"YellowBalance", "4"},
                   {"BlackBalance", "5"},
                   {"QenBrightness", "1"},
                   {"QenContrast", "5"},
                   {"QenSaturation", "3"},
                   {"ColorMode", "Gray"}});
  EXPECT_EQ(
      summaryLines(p->summaryInfo()),
      (Strings{"Color=", "Color Mode=Grayscale", "Toner Saver=Off", "Correction Method=Manual",
               "RGB Images=Photographic", "RGB Text=No Adjustment", "RGB Graphics=Natural",
               "CMYK Colors=Euroscale", "Color Balance=", "Cyan Balance=-1", "Magenta Balance=0",
               "Yellow Balance=+1", "Black Balance=+2", "RGB Correction=", "Brightness=-2",
               "Contrast=+2", "Saturation=0"}));
}

TEST_F(ColorPanelTest, APPDWithoutTheTonerSaverHidesItAndLeavesItOut) {
  auto p = opened({}, fixture("fixture-color-nosaver.ppd"));
  EXPECT_TRUE(p->ibGenColorSaver->isHidden());
  EXPECT_TRUE(p->ibGenColorSaverLabel->isHidden());
  EXPECT_FALSE(p->ibGenColorMode->isHidden());
  Strings expected = kPrintersSummary;
  // Index 2 is the toner saver's line; all the others must stay as they were.
  expected.erase(expected.begin() + 2);
  EXPECT_EQ(summaryLines(p->summaryInfo()), expected);
  std::string error;
  EXPECT_TRUE(p->saveValuesAndReturnError(&error));
  // "(none)" is the recording host's answer for a key that was never stored, so the save must have
  // left the toner saver out altogether.
  EXPECT_EQ(host->setting("ColorSaver"), "(none)");
  EXPECT_EQ(host->setting("ColorMode"), "Color");
  // rfind with position 0 matches only at the start of the question, so a result of 0 would mean
  // that the host was asked for the toner saver.
  for (const auto& question : host->asked) EXPECT_NE(question.rfind("ColorSaver", 0), 0u);
}

// A choice the host refuses must not stay on the screen, or the panel would show something the job
// does not have. For a mode pop-up several levels are asked for at once, and a refusal of one does
// not stop the rest.
TEST_F(ColorPanelTest, ARefusedChoiceComesBackAndTheJobKeepsTheStoredOne) {
  using PopUp = widgets::Outlet<widgets::PopUpButton> ColorPanelController::*;
  // The pop-up is given as a pointer to member because each case opens its own panel, and no panel
  // exists yet when the table is built.
  struct Case {
    const char* refused;
    PopUp popUp;
    const char* title;
    long back;
    Strings stored;
  } cases[] = {
      {"ColorMode=Gray", &ColorPanelController::ibGenColorMode, "Grayscale", 0, {}},
      {"ColorSaver=On", &ColorPanelController::ibGenColorSaver, "On", 0, {}},
      // Three levels are stored; the fourth keeps the printer's setting,
      // so the balance shows the printer's again.
      {"MagentaBalance=1",
       &ColorPanelController::ibColorBalance,
       "Manual",
       0,
       {"BlackBalance=1", "CyanBalance=1", "YellowBalance=1"}},
      {"QenSaturation=1",
       &ColorPanelController::ibRGBCorrection,
       "Manual",
       0,
       {"QenBrightness=1", "QenContrast=1"}},
  };
  for (const auto& c : cases) {
    auto p = opened();
    // Set only after opening, and matched as the whole "key=value" text: the other levels of the
    // same mode are still accepted.
    host->refused = {c.refused};
    widgets::PopUpButton* popUp = ((*p).*(c.popUp)).get();
    ASSERT_TRUE(chooseItem(popUp, c.title)) << c.refused;
    EXPECT_EQ(popUp->indexOfSelectedItem(), c.back) << c.refused;
    EXPECT_EQ(host->settings(), c.stored) << c.refused;
  }
  auto p = opened();
  host->refused = {"MagentaBalance=1"};
  ASSERT_TRUE(chooseItem(p->ibColorBalance.get(), "Manual"));
  for (auto* s : balanceSliders(*p)) EXPECT_FALSE(s->isEnabled());

  // A refused level: the slider goes back to the stored one.
  p = opened({{"CyanBalance", "3"},
              {"MagentaBalance", "3"},
              {"YellowBalance", "3"},
              {"BlackBalance", "4"}});
  host->refused = {"BlackBalance=5"};
  // Position 4 asks for keyword 5, which is refused. The slider returns to the stored "4", that is
  // position 3 with the text "+1", and the summary line at index 12 follows it.
  p->ibCBWhiteBlack->userSet(4);
  EXPECT_EQ(host->asked, Strings{"BlackBalance=5"});
  EXPECT_EQ(host->setting("BlackBalance"), "4");
  EXPECT_EQ(p->ibCBWhiteBlack->intValue(), 3);
  EXPECT_EQ(p->ibCBWhiteBlack->toolTip(), "+1");
  EXPECT_EQ(summaryLines(p->summaryInfo())[12], "Black Balance=+1");
  host->refused = {"QenContrast=4"};
  // Turning to manual stores contrast 1, from position 0, and that is accepted. The move to
  // position 3 then asks for 4, is refused, and falls back to the 1 stored just before.
  ASSERT_TRUE(chooseItem(p->ibRGBCorrection.get(), "Manual"));
  p->ibRGBContrast->userSet(3);
  EXPECT_EQ(host->setting("QenContrast"), "1");
  EXPECT_EQ(p->ibRGBContrast->intValue(), 0);
}

TEST_F(ColorPanelTest, SavingStoresEveryChoiceAndAsksForTheModesAndLevels) {
  auto p = opened();
  ASSERT_TRUE(chooseItem(p->ibGenColorMode.get(), "Grayscale"));
  ASSERT_TRUE(chooseItem(p->ibColorCorrection.get(), "Manual"));
  ASSERT_TRUE(chooseItem(p->ibColorBalance.get(), "Manual"));
  // The yellow level goes to position 2 and is stored as 3, which sets it apart from the other
  // three, still on 1.
  p->ibCBBlueYellow->userSet(2);
  // Forgets the questions of the choices above, so that the list checked below holds those of the
  // save alone.
  host->asked.clear();
  std::string error;
  EXPECT_TRUE(p->saveValuesAndReturnError(&error));
  // Fourteen keys are stored but only nine are asked for. The five stored without a question are
  // the method and its four corrections. The untouched RGB levels are written as PrinterS, not as
  // the positions of their greyed sliders.
  EXPECT_EQ(host->settings(),
            (Strings{"BlackBalance=1", "ColorMode=Gray", "ColorSaver=Off", "CyanBalance=1",
                     "MagentaBalance=1", "ManualCMYK=Euroscale", "ManualRGBGraphics=Natural",
                     "ManualRGBImage=Photo", "ManualRGBText=NoAdjust", "MediaColor=Manual",
                     "QenBrightness=PrinterS", "QenContrast=PrinterS", "QenSaturation=PrinterS",
                     "YellowBalance=3"}));
  EXPECT_EQ(host->asked,
            (Strings{"ColorMode=Gray", "ColorSaver=Off", "CyanBalance=1", "MagentaBalance=1",
                     "YellowBalance=3", "BlackBalance=1", "QenBrightness=PrinterS",
                     "QenContrast=PrinterS", "QenSaturation=PrinterS"}));
  // A refusal on save is left as it is: nothing moves, the answer is YES.
  host->refused = {"ColorMode=Color", "CyanBalance=2"};
  // The controls are set directly, not through chooseItem or userSet. A user's choice would be
  // refused on the spot and put back, leaving the save with nothing new to be refused.
  p->ibGenColorMode->selectItemAtIndex(0);
  p->ibCBRedCyan->setIntValue(1);
  EXPECT_TRUE(p->saveValuesAndReturnError(&error));
  EXPECT_EQ(host->setting("ColorMode"), "Gray");
  EXPECT_EQ(host->setting("CyanBalance"), "1");
  // The panel goes on showing Color while the host still has Gray. Unlike a refused choice, a
  // refused save does not read the stored value back into the control.
  EXPECT_EQ(p->ibGenColorMode->indexOfSelectedItem(), 0);
  EXPECT_EQ(p->ibCBRedCyan->intValue(), 1);
}

TEST_F(ColorPanelTest, SavingUnderThePrintersSettingForgetsTheManualLevels) {
  auto p = opened();
  ASSERT_TRUE(chooseItem(p->ibRGBCorrection.get(), "Manual"));
  // Position 4 is stored as 5 and remembered. Without the save below, turning to manual again
  // would bring that 5 back.
  p->ibRGBContrast->userSet(4);
  ASSERT_TRUE(chooseItem(p->ibRGBCorrection.get(), "Printer Setting"));
  std::string error;
  EXPECT_TRUE(p->saveValuesAndReturnError(&error));
  p->willShow();
  // The save remembered the printer's setting as the levels.
  EXPECT_EQ(positions(rgbSliders(*p)), (std::vector<long>{0, 0, 0}));
  ASSERT_TRUE(chooseItem(p->ibRGBCorrection.get(), "Manual"));
  // Keyword 1, from position 0, and not the earlier 5.
  EXPECT_EQ(host->setting("QenContrast"), "1");
}

// Only the lines of CyanBalance are changed, yet the mode pop-up of the whole balance loses its
// printer's entry and all four sliders are the user's.
TEST_F(ColorPanelTest, AModeListWithoutThePrintersSettingLeavesTheLevelsToTheUser) {
  std::string ppd =
      variant("fixture-color.ppd", {{"*CyanBalance PrinterS/Printer Setting: \"\"\n", ""},
                                    {"*DefaultCyanBalance: PrinterS", "*DefaultCyanBalance: 3"}});
  auto p = opened({{"CyanBalance", "PrinterS"}}, ppd);
  EXPECT_EQ(p->ibColorBalance->itemTitles(), Strings{"Manual"});
  // With a single entry, index 0 means Manual here, whereas in the other tests it is the printer's
  // setting.
  EXPECT_EQ(p->ibColorBalance->indexOfSelectedItem(), 0);
  for (auto* s : balanceSliders(*p)) EXPECT_TRUE(s->isEnabled());
  // The stored PrinterS is no longer one of the keys, so the slider rests on its first position;
  // the new default of 3 would have been position 2. The five levels themselves remain, hence the
  // maximum of 4.
  EXPECT_EQ(p->ibCBRedCyan->intValue(), 0);
  EXPECT_EQ(p->ibCBRedCyan->maxValue(), 4);
  // The RGB correction still has the printer's setting.
  EXPECT_EQ(p->ibRGBCorrection->itemTitles(), (Strings{"Printer Setting", "Manual"}));
  EXPECT_FALSE(p->ibRGBBrightness->isEnabled());
}

// Asks the model directly, with no controller or view. No list at all is kept apart from an empty
// one: a group heading and the type 9 give nullopt. The lists for the sliders leave out PrinterS,
// which appears only in the mode lists, so their five entries line up with positions 0 to 4.
TEST_F(ColorPanelTest, TheModelAnswersModeListsLevelsAndThePPDsLists) {
  host = std::make_shared<RecordingHost>(fixture("fixture-color.ppd"));
  ColorPanelModel model(std::make_shared<PPDDataStorage>(host),
                        std::make_shared<PrinterSettingHandler>(host));
  struct Case {
    FeatureType type;
    std::optional<Strings> keys;
  } cases[] = {
      {Model::kColorGroup, std::nullopt},
      {Model::kCorrectionMethod, Strings{"PrinterS", "FalseM", "Auto", "Manual"}},
      {Model::kBalanceMode, Strings{"PrinterS", "manual"}},
      {Model::kRedCyan, Strings{"1", "2", "3", "4", "5"}},
      {Model::kWhiteBlack, Strings{"1", "2", "3", "4", "5"}},
      {Model::kRGBMode, Strings{"PrinterS", "manual"}},
      {Model::kSaturation, Strings{"1", "2", "3", "4", "5"}},
      {9, std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<OptionList> list = model.getOptionValuesForFeatureType(c.type);
    std::optional<Strings> keys;
    if (list) {
      keys = Strings();
      for (const auto& e : *list) keys->push_back(e.key);
    }
    EXPECT_EQ(keys, c.keys) << c.type;
  }
  // The key of the mode's second entry is "manual" in lower case, while its title is "Manual". The
  // correction method differs: there the key itself is "Manual".
  EXPECT_EQ(model.getOptionValuesForFeatureType(Model::kRGBMode)->at(1).value, "Manual");
  EXPECT_EQ(model.getPanelName(), "Color");
  EXPECT_EQ(model.getGroupNameForFeatureType(Model::kBalanceGroup), "Color Balance");
}

// A null model must not bring the panel down: the view still loads, a trace line tells of the
// missing model, a save answers true and the summary is empty.
TEST_F(ColorPanelTest, WithoutAModelThePanelStillOpens) {
  ColorPanelController p(nullptr);
  EXPECT_TRUE(p.panelView());
  EXPECT_GE(traced("ColorPanelController::Its nil so"), 1u);
  p.setUIMenuItems();
  std::string error;
  EXPECT_TRUE(p.saveValuesAndReturnError(&error));
  EXPECT_EQ(summaryLines(p.summaryInfo()), Strings());
}

}  // namespace
}  // namespace panesuite
