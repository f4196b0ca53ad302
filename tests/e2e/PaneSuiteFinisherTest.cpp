// PaneSuite's choices reach the printer: panehost drives the bundle on a
// mono queue as a user would, and the option string it prints goes to
// psfinisher as the print system's options argument, with a one-page job.
// The PJL header carries the user name, the blank-page setting, the hold
// and the accounting, and nothing of the colour settings; the printer data
// renders in Ghostscript.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "PanehostOptions.h"
#include "support/Files.h"
#include "support/Ghostscript.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

const char* const kOnePage =
    "%!PS-Adobe-3.0\n"
    "%%Pages: 1\n"
    "%%EndComments\n"
    "%%Page: 1 1\n"
    "/Helvetica findfont 24 scalefont setfont 72 720 moveto (One page) show\n"
    "showpage\n"
    "%%EOF\n";

class PaneSuiteFinisher : public ::testing::Test {
 protected:
  // The options line of a panehost run of the script.
  std::string options(const std::string& script, const std::string& ppd = PANESUITE_PPD) {
    return e2e::panehostOptions(PANEHOST, PANESUITE_BUNDLE, ppd, dir.path(), script);
  }

  // psfinisher's printer data for the one-page job with these options.
  std::string finished(const std::string& optionString) {
    testsupport::writeFile(dir.file("job.ps"), kOnePage);
    testsupport::ProcessSpec spec;
    spec.argv = {PSFINISHER_PATH, "12", "carol", "t", "1", optionString, dir.file("job.ps")};
    spec.env = testsupport::filterEnv(dir.path());
    testsupport::ProcessResult r = testsupport::runProcess(spec);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::string why;
    EXPECT_TRUE(testsupport::rendersInGhostscript(testsupport::stripPjl(r.out), &why)) << why;
    return r.out;
  }

  testsupport::TempDir dir;
};

// The header's lines from USERNAME on, up to the switch to PostScript.
std::vector<std::string> headerFromUserName(const std::string& printerData) {
  std::vector<std::string> lines;
  std::istringstream in(printerData);
  bool started = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("@PJL SET USERNAME", 0) == 0) started = true;
    if (line.rfind("@PJL ENTER LANGUAGE", 0) == 0) break;
    if (started) lines.push_back(line);
  }
  return lines;
}

const std::string kAccounting =
    "set 7 _ibEnableTolverningCheckBox 1\n"
    "set 7 _ibUserNameTextBox alice\n"
    "set 7 _ibAccountCodeTextBox 1234\n"
    "set 7 _ibDepartmentCodeTextBox SALES\n"
    "set 1 ibpBlankPaperType =False\n"
    "save 1\n";

TEST_F(PaneSuiteFinisher, AConfidentialJobUnderATypedNameWithAccounting) {
  std::string opts = options(
      "set 6 ibmPrintAndHold =JRConf\n"
      "set 6 ibbUseLoggedInUsr 0\n"
      "set 6 ibtUserName J\xC3\xB6rg\n"
      "set 6 ibtPin 4711\n" +
      kAccounting + "save 6\n");
  EXPECT_EQ(headerFromUserName(finished(opts)),
            (std::vector<std::string>{
                "@PJL SET USERNAME = \"J\xC3\xB6rg\"", "@PJL SET QBLANKPAGES = DONOTPRINT",
                "@PJL SET HOLD = ON", "@PJL SET HOLDTYPE = PRIVATE", "@PJL SET HOLDKEY = \"4711\"",
                "@PJL SET QDUPLICATEHELDJOBS = SAVE", "@PJL SET QJOBCREDUSERNAME = \"alice\"",
                "@PJL SET QJOBCREDACCOUNTID = \"1234\"", "@PJL SET QJOBCREDDEPTID = \"SALES\""}))
      << opts;
}

TEST_F(PaneSuiteFinisher, TheLoginNameBoxGivesThePrintSystemsUser) {
  std::string opts = options(
      "set 6 ibmPrintAndHold =JRReserve\n"
      "set 6 ibbUseLoggedInUsr 0\n"
      "set 6 ibtUserName bob\n"
      "set 6 ibbUseLoggedInUsr 1\n" +
      kAccounting + "save 6\n");
  EXPECT_EQ(headerFromUserName(finished(opts)),
            (std::vector<std::string>{
                "@PJL SET USERNAME = \"carol\"", "@PJL SET QBLANKPAGES = DONOTPRINT",
                "@PJL SET HOLD = STORE", "@PJL SET HOLDTYPE = PUBLIC",
                "@PJL SET QDUPLICATEHELDJOBS = SAVE", "@PJL SET QJOBCREDUSERNAME = \"alice\"",
                "@PJL SET QJOBCREDACCOUNTID = \"1234\"", "@PJL SET QJOBCREDDEPTID = \"SALES\""}))
      << opts;
}

TEST_F(PaneSuiteFinisher, AJobPrintedAtOnceHasNoHoldLines) {
  // A new dialog: print at once under the login name, accounting off,
  // blank pages as the PPD's default prints them.
  std::string opts = options("save 1\nsave 6\n");
  EXPECT_NE(opts.find("PrintTo=JRPrinter"), std::string::npos) << opts;
  EXPECT_EQ(
      headerFromUserName(finished(opts)),
      (std::vector<std::string>{"@PJL SET USERNAME = \"carol\"", "@PJL SET QBLANKPAGES = PRINT"}))
      << opts;
}

// The PJL header, up to the switch to PostScript.
std::vector<std::string> header(const std::string& printerData) {
  std::vector<std::string> lines;
  std::istringstream in(printerData);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("@PJL ENTER LANGUAGE", 0) == 0) break;
    lines.push_back(line);
  }
  return lines;
}

TEST_F(PaneSuiteFinisher, TheColourSettingsGoWithTheJobAndNoneReachesTheHeader) {
  const std::string others = "set 1 ibpBlankPaperType =False\nsave 1\n";
  std::string all = options(others +
                                "set 4 ibGenColorMode Grayscale\n"
                                "set 4 ibColorCorrection Manual\n"
                                "set 4 ibColorBalance Manual\n"
                                "set 4 ibCBWhiteBlack 4\n"
                                "set 4 ibRGBCorrection Manual\n"
                                "set 4 ibRGBContrast 3\n"
                                "save 4\n",
                            PANESUITE_COLOR_PPD);
  for (const char* option :
       {"ColorMode=Gray", "MediaColor=Manual", "ManualRGBImage=Photo", "ManualRGBText=NoAdjust",
        "ManualRGBGraphics=Natural", "ManualCMYK=Euroscale", "CyanBalance=1", "MagentaBalance=1",
        "YellowBalance=1", "BlackBalance=5", "QenBrightness=1", "QenContrast=4",
        "QenSaturation=1"}) {
    EXPECT_NE(all.find(option), std::string::npos) << option << " in " << all;
  }
  std::vector<std::string> withColour = header(finished(all));
  std::vector<std::string> without = header(finished(options(others, PANESUITE_COLOR_PPD)));
  EXPECT_EQ(withColour, without) << all;
  // The other panel's setting does reach it.
  EXPECT_NE(std::find(without.begin(), without.end(), "@PJL SET QBLANKPAGES = DONOTPRINT"),
            without.end());
}

}  // namespace
