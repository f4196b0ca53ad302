// PaneSuite's colour panels as a user works them, through panehost: the
// colour panel on a colour queue (its place in the list, its summary, the
// stores of every action, the host's refusals on the queue's constraints
// with the controls coming back, the job's options) and the mono colour
// panel on a mono queue (its place, its summary, the gray correction's
// round trip).
#include <gtest/gtest.h>

#include "support/Process.h"
#include "support/TempDir.h"

namespace {

// Runs panehost as a child process, feeds it a script of commands on standard input and compares
// its whole standard output with the expected text. Each run is a new process with its own script,
// so a script has to set up the state it needs. An accepted set prints nothing and a refused one
// prints a CONFLICT line; what was stored shows only through dump, summary, get and options. A
// changed wording or order of lines therefore breaks these tests.
const std::string kColor = std::string(PANESUITE_TESTDATA) + "/fixture-color.ppd";
const std::string kMono = std::string(PANESUITE_TESTDATA) + "/fixture-color-mono.ppd";

// GoogleTest makes a new fixture object for each test, so each test has its own temporary
// directory; several runs within one test share it.
class PaneSuiteColorPanehost : public ::testing::Test {
 protected:
  testsupport::ProcessResult panehost(const std::string& ppd, const std::string& script,
                                      const std::string& language = "en") {
    testsupport::ProcessSpec spec;
    spec.argv = {PANEHOST, "--ppd", ppd, "--printer", "q", "--lang", language, PANESUITE_BUNDLE};
    // The login is fixed and the home is the temporary directory, so the results do not hang on
    // who runs the tests. The startlog path names a file that the fixture does not create.
    spec.env = {{"PATH", "/usr/bin:/bin"},
                {"PANEHOST_TEST_LOGIN", "alice"},
                {"PANEHOST_TEST_HOME", dir.path()},
                {"PANEHOST_TEST_PATH_startlog", dir.file("no-startlog")}};
    spec.stdinData = script;
    testsupport::ProcessResult r = testsupport::runProcess(spec);
    // An EXPECT, so the result is still returned after a bad exit code and the caller's comparison
    // also reports; both output streams are printed to show the cause.
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    return r;
  }
  testsupport::TempDir dir;
};

TEST_F(PaneSuiteColorPanehost, AColourQueueHasFivePanelsTheColourPanelFourth) {
  // The number in each line is the one the other commands take: "set 4" and "summary 4" in this
  // file address the colour panel.
  EXPECT_EQ(panehost(kColor, "panels\n").out,
            "PANEL 1 xq.quenby.print.pde.PaneSuite.PaperKind Paper\n"
            "PANEL 2 xq.quenby.print.pde.PaneSuite.FinishingKind Finishing\n"
            "PANEL 3 xq.quenby.print.pde.PaneSuite.QualityKind Print Quality\n"
            "PANEL 4 xq.quenby.print.pde.PaneSuite.ColorPanelKind Color\n"
            "PANEL 5 xq.quenby.print.pde.PaneSuite.AdvancedLayoutKind Advanced Layout\n");
}

TEST_F(PaneSuiteColorPanehost, TheColourSummaryHasItsHeadingsAndLinesInOrder) {
  // Both languages must give the very same text, so the headings, titles and values stay as they
  // are under "he". The summary has Color Balance before RGB Correction, although the tab control
  // lists them the other way round.
  for (const char* language : {"en", "he"}) {
    auto r = panehost(kColor, "get 4 ibTabColorView\nsummary 4\n", language);
    EXPECT_EQ(r.out,
              "CONTROL ibTabColorView enabled=1 hidden=0 value=0 "
              "items=Color|Color Correction|RGB Correction|Color Balance\n"
              "SUMMARY Color=\n"
              "SUMMARY Color Mode=Color\n"
              "SUMMARY Toner Saver=Off\n"
              "SUMMARY Correction Method=Printer Setting\n"
              "SUMMARY RGB Images=Printer Setting\n"
              "SUMMARY RGB Text=Printer Setting\n"
              "SUMMARY RGB Graphics=Printer Setting\n"
              "SUMMARY CMYK Colors=Printer Setting\n"
              "SUMMARY Color Balance=\n"
              "SUMMARY Cyan Balance=Printer Setting\n"
              "SUMMARY Magenta Balance=Printer Setting\n"
              "SUMMARY Yellow Balance=Printer Setting\n"
              "SUMMARY Black Balance=Printer Setting\n"
              "SUMMARY RGB Correction=\n"
              "SUMMARY Brightness=Printer Setting\n"
              "SUMMARY Contrast=Printer Setting\n"
              "SUMMARY Saturation=Printer Setting\n")
        << language;
    // Standard error may hold other messages, but none containing "interface ".
    EXPECT_EQ(r.err.find("interface "), std::string::npos) << r.err;
  }
}

TEST_F(PaneSuiteColorPanehost, EveryActionStoresUnderItsPPDKeywords) {
  // Each group is switched to Manual before its own controls are set; the last get shows that a
  // balance slider is disabled once its group has left Manual. The second dump, after all three
  // groups have left it, shows which stored values that step replaces and that ColorMode and
  // ColorSaver stay.
  auto r = panehost(kColor,
                    "set 4 ibGenColorMode Grayscale\n"
                    "set 4 ibGenColorSaver On\n"
                    "set 4 ibColorCorrection Manual\n"
                    "set 4 ibCCRBGImage Vivid\n"
                    "set 4 ibCCRBGText Natural\n"
                    "set 4 ibCCRGBGraphics Vivid\n"
                    "set 4 ibCCCMYK SWOP\n"
                    "set 4 ibColorBalance Manual\n"
                    "set 4 ibCBRedCyan 1\n"
                    "set 4 ibCBGreenMagenta 2\n"
                    "set 4 ibCBBlueYellow 3\n"
                    "set 4 ibCBWhiteBlack 4\n"
                    "set 4 ibRGBCorrection Manual\n"
                    "set 4 ibRGBBrightness 4\n"
                    "set 4 ibRGBContrast 3\n"
                    "set 4 ibRGBSaturation 1\n"
                    "dump\n"
                    "summary 4\n"
                    "options\n"
                    "set 4 ibColorCorrection Automatic\n"
                    "set 4 ibColorBalance Printer Setting\n"
                    "set 4 ibRGBCorrection Printer Setting\n"
                    "get 4 ibCBWhiteBlack\n"
                    "dump\n");
  // Settings come out sorted by keyword, not in the order of the script. Menu titles are stored as
  // PPD option keywords, so Grayscale becomes Gray. A slider position p is stored as p + 1 and
  // summarized as p - 2: position 1 gives CyanBalance=2 and "-1", position 2 gives 3 and "0",
  // position 4 gives BlackBalance=5 and "+2". The OPTIONS line carries the same fourteen pairs as
  // the dump.
  EXPECT_EQ(r.out,
            "SETTING BlackBalance=5\n"
            "SETTING ColorMode=Gray\n"
            "SETTING ColorSaver=On\n"
            "SETTING CyanBalance=2\n"
            "SETTING MagentaBalance=3\n"
            "SETTING ManualCMYK=SWOP\n"
            "SETTING ManualRGBGraphics=Vivid\n"
            "SETTING ManualRGBImage=Vivid\n"
            "SETTING ManualRGBText=Natural\n"
            "SETTING MediaColor=Manual\n"
            "SETTING QenBrightness=5\n"
            "SETTING QenContrast=4\n"
            "SETTING QenSaturation=2\n"
            "SETTING YellowBalance=4\n"
            "SUMMARY Color=\n"
            "SUMMARY Color Mode=Grayscale\n"
            "SUMMARY Toner Saver=On\n"
            "SUMMARY Correction Method=Manual\n"
            "SUMMARY RGB Images=Vivid\n"
            "SUMMARY RGB Text=Natural\n"
            "SUMMARY RGB Graphics=Vivid\n"
            "SUMMARY CMYK Colors=SWOP\n"
            "SUMMARY Color Balance=\n"
            "SUMMARY Cyan Balance=-1\n"
            "SUMMARY Magenta Balance=0\n"
            "SUMMARY Yellow Balance=+1\n"
            "SUMMARY Black Balance=+2\n"
            "SUMMARY RGB Correction=\n"
            "SUMMARY Brightness=+2\n"
            "SUMMARY Contrast=+1\n"
            "SUMMARY Saturation=-1\n"
            "OPTIONS BlackBalance=5 ColorMode=Gray ColorSaver=On CyanBalance=2 MagentaBalance=3 "
            "ManualCMYK=SWOP ManualRGBGraphics=Vivid ManualRGBImage=Vivid ManualRGBText=Natural "
            "MediaColor=Manual QenBrightness=5 QenContrast=4 QenSaturation=2 YellowBalance=4\n"
            // Leaving manual: the printer's setting under the levels, the
            // method's first key under the manual corrections; the greyed
            // slider keeps the user's level.
            "CONTROL ibCBWhiteBlack enabled=0 hidden=0 value=4 color=grey tooltip=5\n"
            "SETTING BlackBalance=PrinterS\n"
            "SETTING ColorMode=Gray\n"
            "SETTING ColorSaver=On\n"
            "SETTING CyanBalance=PrinterS\n"
            "SETTING MagentaBalance=PrinterS\n"
            "SETTING ManualCMYK=PrinterS\n"
            "SETTING ManualRGBGraphics=PrinterS\n"
            "SETTING ManualRGBImage=PrinterS\n"
            "SETTING ManualRGBText=PrinterS\n"
            "SETTING MediaColor=Auto\n"
            "SETTING QenBrightness=PrinterS\n"
            "SETTING QenContrast=PrinterS\n"
            "SETTING QenSaturation=PrinterS\n"
            "SETTING YellowBalance=PrinterS\n");
}

TEST_F(PaneSuiteColorPanehost, ChoicesTheQueuesConstraintsBarAreNotStoredAndComeBack) {
  // With the toner saver marked: grayscale, the darkest black and the
  // highest contrast are barred.
  auto saver = panehost(kColor,
                        "ppd 4 ColorSaver On\n"
                        "set 4 ibGenColorMode Grayscale\n"
                        "get 4 ibGenColorMode\n"
                        "set 4 ibColorBalance Manual\n"
                        "set 4 ibCBWhiteBlack 4\n"
                        "get 4 ibCBWhiteBlack\n"
                        "set 4 ibRGBCorrection Manual\n"
                        "set 4 ibRGBContrast 4\n"
                        "get 4 ibRGBContrast\n"
                        "dump\n");
  // The ppd command marks ColorSaver without storing it, so the dump has no such line. ColorMode
  // is missing too, because its only set was refused. Going to Manual stores 1, the key of slider
  // position 0, for all levels of a group. Position 4 then asks for key 5, is refused, and both
  // the stored 1 and the slider's position 0 stand.
  EXPECT_EQ(saver.out,
            "CONFLICT ColorMode Gray\n"
            "CONTROL ibGenColorMode enabled=1 hidden=0 value=0 items=Color|Grayscale\n"
            "CONFLICT BlackBalance 5\n"
            "CONTROL ibCBWhiteBlack enabled=1 hidden=0 value=0 tooltip=-2\n"
            "CONFLICT QenContrast 5\n"
            "CONTROL ibRGBContrast enabled=1 hidden=0 value=0 tooltip=-2\n"
            "SETTING BlackBalance=1\n"
            "SETTING CyanBalance=1\n"
            "SETTING MagentaBalance=1\n"
            "SETTING QenBrightness=1\n"
            "SETTING QenContrast=1\n"
            "SETTING QenSaturation=1\n"
            "SETTING YellowBalance=1\n");
  // The same constraint from the other side: with Gray marked it is the toner saver that is
  // refused.
  auto gray = panehost(kColor,
                       "ppd 4 ColorMode Gray\n"
                       "set 4 ibGenColorSaver On\n"
                       "get 4 ibGenColorSaver\n"
                       "dump\n");
  // The script ends with dump, yet no SETTING line follows: neither the mark nor the refused
  // choice was stored.
  EXPECT_EQ(gray.out,
            "CONFLICT ColorSaver On\n"
            "CONTROL ibGenColorSaver enabled=1 hidden=0 value=0 items=Off|On\n");
  // Back to manual with a barred level remembered: that level keeps the
  // printer's setting, so the modes show the printer's setting again.
  auto modes = panehost(kColor,
                        "set 4 ibColorBalance Manual\n"
                        "set 4 ibCBWhiteBlack 4\n"
                        "set 4 ibRGBCorrection Manual\n"
                        "set 4 ibRGBContrast 4\n"
                        "set 4 ibColorBalance Printer Setting\n"
                        "set 4 ibRGBCorrection Printer Setting\n"
                        "ppd 4 ColorSaver On\n"
                        "set 4 ibColorBalance Manual\n"
                        "get 4 ibColorBalance\n"
                        "get 4 ibCBWhiteBlack\n"
                        "set 4 ibRGBCorrection Manual\n"
                        "get 4 ibRGBCorrection\n"
                        "dump\n");
  // One barred level does not undo its neighbours. Cyan, magenta and yellow, still at position 0,
  // are stored as 1 and only BlackBalance stays PrinterS; brightness, saturation and contrast
  // follow the same pattern. The mode menu is nevertheless back at item 0, and the black slider is
  // greyed with its 4 kept.
  EXPECT_EQ(modes.out,
            "CONFLICT BlackBalance 5\n"
            "CONTROL ibColorBalance enabled=1 hidden=0 value=0 items=Printer Setting|Manual\n"
            "CONTROL ibCBWhiteBlack enabled=0 hidden=0 value=4 color=grey tooltip=+2\n"
            "CONFLICT QenContrast 5\n"
            "CONTROL ibRGBCorrection enabled=1 hidden=0 value=0 items=Printer Setting|Manual\n"
            "SETTING BlackBalance=PrinterS\n"
            "SETTING CyanBalance=1\n"
            "SETTING MagentaBalance=1\n"
            "SETTING QenBrightness=1\n"
            "SETTING QenContrast=PrinterS\n"
            "SETTING QenSaturation=1\n"
            "SETTING YellowBalance=1\n");
}

TEST_F(PaneSuiteColorPanehost, AMonoQueueHasTheMonoColourPanelFourth) {
  auto r = panehost(kMono, "panels\nsummary 4\n");
  // The quality and colour panels are of other kinds than on the colour queue, but under the same
  // numbers and titles, so "4" still addresses colour. This summary has no heading lines, and its
  // colour mode is Grayscale without any set.
  EXPECT_EQ(r.out,
            "PANEL 1 xq.quenby.print.pde.PaneSuite.PaperKind Paper\n"
            "PANEL 2 xq.quenby.print.pde.PaneSuite.FinishingKind Finishing\n"
            "PANEL 3 xq.quenby.print.pde.PaneSuite.QualityMonoKind Print Quality\n"
            "PANEL 4 xq.quenby.print.pde.PaneSuite.ColorMonoKind Color\n"
            "PANEL 5 xq.quenby.print.pde.PaneSuite.AdvancedLayoutKind Advanced Layout\n"
            "SUMMARY Color Mode=Grayscale\n"
            "SUMMARY Gray Correction=Printer Setting\n"
            "SUMMARY Brightness=Printer Setting\n"
            "SUMMARY Contrast=Printer Setting\n");
}

TEST_F(PaneSuiteColorPanehost, TheGrayCorrectionGoesToManualAndBack) {
  // Positions 3 and 4 are set once, in the first Manual phase. The second switch to Manual sets no
  // slider, so the values in the last dump can only come from the positions the sliders kept while
  // greyed.
  auto r = panehost(kMono,
                    "set 4 ibGrayCorrection Manual\n"
                    "set 4 ibsBrightness 3\n"
                    "set 4 ibsContrast 4\n"
                    "dump\n"
                    "set 4 ibGrayCorrection Printer Setting\n"
                    "dump\n"
                    "get 4 ibsBrightness\n"
                    "summary 4\n"
                    "set 4 ibGrayCorrection Manual\n"
                    "dump\n"
                    "summary 4\n"
                    "save 4\n"
                    "options\n");
  // Brightness goes from position 3 to key 4 and "+1", contrast from 4 to 5 and "+2". Leaving
  // Manual turns all three settings to PrinterS, though the brightness slider still reports 3.
  // ColorMode=Gray is in the final OPTIONS line although no command set it and none of the dumps
  // before "save 4" lists it.
  EXPECT_EQ(r.out,
            "SETTING GrayCorrection=Manual\n"
            "SETTING QenBrightness=4\n"
            "SETTING QenContrast=5\n"
            "SETTING GrayCorrection=PrinterS\n"
            "SETTING QenBrightness=PrinterS\n"
            "SETTING QenContrast=PrinterS\n"
            "CONTROL ibsBrightness enabled=0 hidden=0 value=3 color=grey tooltip=4\n"
            "SUMMARY Color Mode=Grayscale\n"
            "SUMMARY Gray Correction=Printer Setting\n"
            "SUMMARY Brightness=Printer Setting\n"
            "SUMMARY Contrast=Printer Setting\n"
            "SETTING GrayCorrection=Manual\n"
            "SETTING QenBrightness=4\n"
            "SETTING QenContrast=5\n"
            "SUMMARY Color Mode=Grayscale\n"
            "SUMMARY Gray Correction=Manual\n"
            "SUMMARY Brightness=+1\n"
            "SUMMARY Contrast=+2\n"
            "SAVE yes\n"
            "OPTIONS ColorMode=Gray GrayCorrection=Manual QenBrightness=4 QenContrast=5\n");
}

}  // namespace
