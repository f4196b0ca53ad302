// PaneSuite as a user works it, through panehost on a mono queue of the
// tests' own PPD: the panel list by the PPD's attributes, the settings of a
// new dialog, stored hold modes, the print-and-hold checks with their
// alerts and focus, the login-name box, job accounting and its limits, and
// the paper panel's default, refused choice and save. On the sample T9
// queue for the print dialog: the layout rows and the save of every layout
// key, the finishers the queue's PPD reports, the toner-darkness slider.
#include <gtest/gtest.h>

#include <sstream>

#include "FixtureVariant.h"
#include "support/Files.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

// Runs the panehost program on the bundle as a child process, feeds it a script of commands on
// standard input and compares the text it prints. The fixture builds the arguments and the
// environment, writes stored settings and PPD variants into its own temporary directory, and hands
// back exit code, output and error text. Every call starts a new process, so a script sees nothing
// of an earlier one except what lies in that directory. The second suite reuses all of this with
// the finishing PPD.
const std::string kPPD = std::string(PANESUITE_TESTDATA) + "/fixture-panels.ppd";
const std::string kFinishingPPD =
    std::string(VELDORA_DATA_PPD) + "/veldora-tarvix-t9-finishing.ppd";

class PaneSuitePanehost : public ::testing::Test {
 protected:
  // Extra arguments go after the fixed options and before the bundle, which has to stay the last
  // argument. The script is the whole of standard input, one command to a line.
  testsupport::ProcessResult panehost(const std::string& script, std::vector<std::string> args = {},
                                      const std::string& ppd = kPPD) {
    testsupport::ProcessSpec spec;
    spec.argv = {PANEHOST, "--ppd", ppd, "--printer", "t9", "--lang", "en"};
    spec.argv.insert(spec.argv.end(), args.begin(), args.end());
    spec.argv.push_back(PANESUITE_BUNDLE);
    // The environment is fixed here so that results do not depend on who runs the tests: the login
    // name alice is the one expected later in JAUSERID, JRUSERNAME and the summaries.
    spec.env = {{"PATH", "/usr/bin:/bin"},
                {"PANEHOST_TEST_LOGIN", "alice"},
                {"PANEHOST_TEST_HOME", dir.path()},
                {"PANEHOST_TEST_PATH_startlog", dir.file("no-startlog")}};
    spec.stdinData = script;
    return testsupport::runProcess(spec);
  }

  // Stored print settings as panehost's --settings reads them.
  std::vector<std::string> stored(const std::map<std::string, std::string>& values) {
    // Keys and values go into the XML as they are, so a caller must not pass characters that XML
    // reserves, such as an ampersand or a less-than sign.
    std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    for (const auto& v : values) {
      plist += "<key>" + v.first + "</key><string>" + v.second + "</string>";
    }
    // The file name is the same on each call, so a second call in one test replaces the first
    // settings. Run panehost with the returned arguments before calling this again.
    testsupport::writeFile(dir.file("settings.plist"), plist + "</dict></plist>\n");
    return {"--settings", dir.file("settings.plist")};
  }

  // A copy of the fixture with a text replaced.
  std::string variant(const std::vector<std::pair<std::string, std::string>>& replaced,
                      const std::string& ppd = kPPD) {
    // The counter is raised before use, so the first variant is variant-1.ppd and the next
    // variant-2.ppd. Several variants can therefore exist side by side within one test.
    return panesuite::testing::writeFixtureVariant(
        ppd, replaced, dir.file("variant-" + std::to_string(++variants_) + ".ppd"));
  }

  testsupport::TempDir dir;

 private:
  // Google Test builds a new fixture object for each test, so the count starts again together with
  // a new directory.
  int variants_ = 0;
};

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The whole output of "panels" for a mono queue with both optional panels. The numbers are the
// ones scripts use in commands such as "set 6" or "save 1", and they are positions: when a panel
// drops out, those after it move up.
const char* const kPanels =
    "PANEL 1 xq.quenby.print.pde.PaneSuite.PaperKind Paper\n"
    "PANEL 2 xq.quenby.print.pde.PaneSuite.FinishingKind Finishing\n"
    "PANEL 3 xq.quenby.print.pde.PaneSuite.QualityMonoKind Print Quality\n"
    "PANEL 4 xq.quenby.print.pde.PaneSuite.ColorMonoKind Color\n"
    "PANEL 5 xq.quenby.print.pde.PaneSuite.AdvancedLayoutKind Advanced Layout\n"
    "PANEL 6 xq.quenby.print.pde.PaneSuite.PrintAndHoldKind Print and Hold\n"
    "PANEL 7 xq.quenby.print.pde.PaneSuite.TolverningKind Job Accounting\n";

// Both alerts end with their line break, so they can be joined directly with the "SAVE no" line
// that has to follow them.
const char* const kPinAlert = "ALERT \"Enter a PIN of 4 digits, each from 0 to 9.\" \"\"\n";
const char* const kNameAlert =
    "ALERT \"Enter the user name the printer holds the job under.\" \"\"\n";

// The hold panel on a mode with the login-name box off and a typed name.
std::string held(const std::string& mode, const std::string& name) {
  return "set 6 ibmPrintAndHold =" + mode + "\nset 6 ibbUseLoggedInUsr 0\nset 6 ibtUserName " +
         name + "\n";
}

TEST_F(PaneSuitePanehost, ListsTheSevenPanelsOrFewerByThePPDsAttributes) {
  auto r = panehost("panels\n");
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(r.out, kPanels);
  const std::string hold = "*QNSupportPrintAndHold: True";
  const std::string accounting = "*QNSupportTolverning: True";
  // With both attributes removed, panels 6 and 7 go. The expected text is the full list cut off
  // where "PANEL 6" begins, which leaves the first five lines.
  auto five = panehost("panels\n", {}, variant({{hold, ""}, {accounting, ""}}));
  EXPECT_EQ(five.out, std::string(kPanels).substr(0, std::string(kPanels).find("PANEL 6")));
  // An attribute set to False counts like a missing one. Job accounting then moves from 7 to 6,
  // and no panel 7 may remain.
  auto six = panehost("panels\n", {}, variant({{hold, "*QNSupportPrintAndHold: False"}}));
  EXPECT_TRUE(contains(six.out, "PANEL 6 xq.quenby.print.pde.PaneSuite.TolverningKind")) << six.out;
  EXPECT_FALSE(contains(six.out, "PANEL 7")) << six.out;
  // Without the line that says the device is not a colour one, panels 3 and 4 are the colour
  // kinds, at the same two positions.
  auto colour = panehost("panels\n", {}, variant({{"*ColorDevice: False", ""}}));
  EXPECT_TRUE(contains(colour.out, "PANEL 3 xq.quenby.print.pde.PaneSuite.QualityKind "))
      << colour.out;
  EXPECT_TRUE(contains(colour.out, "PANEL 4 xq.quenby.print.pde.PaneSuite.ColorPanelKind "))
      << colour.out;
}

TEST_F(PaneSuitePanehost, ANewDialogHoldsThePanelsKeysAndNoOther) {
  auto r = panehost("dump\n");
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // The dump is compared as a whole, so a panel that starts to store another key merely by being
  // created fails here. The user ID and user name are both the login name from the environment,
  // and the PIN is present but empty.
  EXPECT_EQ(r.out,
            "SETTING JAACCTNUM=XXXX\n"
            "SETTING JADEPTNUM=XXXX\n"
            "SETTING JAUSERID=alice\n"
            "SETTING JRHOLDKEY=\n"
            "SETTING JRLoggedInUsr=True\n"
            "SETTING JRUSERNAME=alice\n"
            "SETTING PrintTo=JRPrinter\n"
            "SETTING QNEnableJobAcc=False\n");
}

TEST_F(PaneSuitePanehost, AStoredHoldModeComesBackInItsOwnForm) {
  // The lower-case "jrconf" is recognised, selects position 1 and is written back as "JRConf". An
  // unknown mode falls back to position 0 and is written back as "JRPrinter", so the odd text does
  // not survive.
  struct Case {
    const char* stored;
    const char* row;
    const char* back;
  } cases[] = {{"jrconf", "value=1", "SETTING PrintTo=JRConf\n"},
               {"Bogus", "value=0", "SETTING PrintTo=JRPrinter\n"}};
  for (const auto& c : cases) {
    // The mode is read and the settings are dumped without any save command in between: creating
    // the dialog is enough to put the stored value into its proper form.
    auto r = panehost("get 6 ibmPrintAndHold\ndump\n", stored({{"PrintTo", c.stored}}));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(contains(r.out, std::string("CONTROL ibmPrintAndHold enabled=1 hidden=0 ") + c.row))
        << r.out;
    EXPECT_TRUE(contains(r.out, c.back)) << r.out;
  }
}

TEST_F(PaneSuitePanehost, AConfidentialPrintInsistsOnAFourDigitPin) {
  // The first save comes with a PIN of two digits and must fail; the second comes with 4711 and
  // must pass. The commands after it show which outputs hide the PIN and which one carries it.
  auto r = panehost(held("JRConf", "bob") +
                    "type 6 ibtPin 12\n"
                    "save 6\n"
                    "get 6 ibtPin\n"
                    "set 6 ibtPin 4711\n"
                    "save 6\n"
                    "print\n"
                    "summary 6\n"
                    "dump\n"
                    "options\n");
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // After the refused save the PIN field has the focus with its two characters selected, from 0
  // for a length of 2, so the next typing replaces them. The control and the summary print one
  // star for each digit.
  const std::string expected = std::string(kPinAlert) +
                               "SAVE no\n"
                               "CONTROL ibtPin enabled=1 hidden=0 value=** focus=1 sel=0,2\n"
                               "SAVE yes\n"
                               "PRINT yes\n"
                               "SUMMARY Print and Hold=Confidential print\n"
                               "SUMMARY Use the login name=False\n"
                               "SUMMARY User name:=bob\n"
                               "SUMMARY PIN (####, digits 0 to 9):=****\n";
  // Only the start is compared exactly, because the output of "dump" and "options" follows and is
  // checked line by line below.
  EXPECT_EQ(r.out.substr(0, expected.size()), expected) << r.out;
  EXPECT_TRUE(contains(r.out, "SETTING JRHOLDKEY=****\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "SETTING PrintTo=JRConf\n")) << r.out;
  // The job options must carry the real PIN, since the printer needs it, while the dump above
  // shows stars. The spaces on both sides make sure that the value is exactly 4711.
  EXPECT_TRUE(contains(r.out, " JRHOLDKEY=4711 ")) << r.out;
  // Trace lines go to standard error, which is why that stream is searched separately.
  EXPECT_FALSE(contains(r.err, "4711")) << "a trace line shows the PIN";
  auto shown = panehost(held("JRConf", "bob") + "type 6 ibtPin 4711\ndump\n", {"--show-secrets"});
  EXPECT_TRUE(contains(shown.out, "SETTING JRHOLDKEY=4711\n")) << shown.out;
  // A fifth digit and a letter are refused.
  auto typed =
      panehost(held("JRConf", "bob") + "type 6 ibtPin 12a345\nget 6 ibtPin\n", {"--show-secrets"});
  // Typing 12a345 goes character by character: 1 and 2 are taken, the letter is dropped, 3 and 4
  // fill the field, and 5 no longer fits. What stays is 1234.
  EXPECT_TRUE(contains(typed.out, "CONTROL ibtPin enabled=1 hidden=0 value=1234\n")) << typed.out;
}

TEST_F(PaneSuitePanehost, OnlyAConfidentialPrintAsksForAPinAndEveryHoldForAName) {
  struct Case {
    const char* what;
    std::string script;
    // The whole expected output, compared exactly, so an alert that should not appear fails the
    // case as surely as a missing one.
    std::string out;
  } cases[] = {
      {"reserve", held("JRReserve", "bob") + "get 6 ibtPin\nsave 6\n",
       "CONTROL ibtPin enabled=1 hidden=1 value=\nSAVE yes\n"},
      {"verify", held("JRVerify", "bob") + "save 6\n", "SAVE yes\n"},
      {"repeat", held("JRRepeat", "bob") + "save 6\n", "SAVE yes\n"},
      {"off saves whatever the fields hold",
       held("JRConf", "\"\"") + "set 6 ibmPrintAndHold 0\nsave 6\n", "SAVE yes\n"},
      {"a hold without a name", held("JRReserve", "\"\"") + "save 6\nget 6 ibtUserName\n",
       std::string(kNameAlert) +
           "SAVE no\nCONTROL ibtUserName enabled=1 hidden=0 value= focus=1 sel=0,0\n"},
  };
  // The "off" case first chooses a confidential print with no name and no PIN, then turns holding
  // off. Both checks would fail on those fields, so the plain "SAVE yes" shows that they are
  // skipped when the job is not held.
  for (const auto& c : cases) {
    auto r = panehost(c.script);
    EXPECT_EQ(r.exitCode, 0) << c.what << "\n" << r.out;
    EXPECT_EQ(r.out, c.out) << c.what;
  }
  // The stored PIN stays as it was when no PIN is asked for.
  auto kept =
      panehost(held("JRReserve", "bob") + "save 6\ndump\n", stored({{"JRHOLDKEY", "1234"}}));
  // The dump hides the digits, but an emptied PIN would print nothing after the equals sign, as it
  // does for a new dialog. The stars show that a PIN is still stored.
  EXPECT_TRUE(contains(kept.out, "SETTING JRHOLDKEY=****\n")) << kept.out;
}

TEST_F(PaneSuitePanehost, TheLoginNameBoxOnKeepsATypedNameAndShowsTheLoginName) {
  // The box starts on: the name field is read-only.
  auto refused = panehost("set 6 ibmPrintAndHold 2\nset 6 ibtUserName bob\n");
  EXPECT_EQ(refused.exitCode, 2);
  // The number after ERROR is that of the script line that failed, here the second, and panehost
  // ends with exit code 2. The first line passed and printed nothing.
  EXPECT_EQ(refused.out, "ERROR 2: text field ibtUserName is not editable\n");
  // The name bob is typed while the box is off, then the box is turned on. From there the two
  // names part: the field, greyed, and JRUSERNAME keep bob, while the summary shows alice.
  auto r = panehost(held("JRReserve", "bob") +
                    "set 6 ibbUseLoggedInUsr 1\n"
                    "get 6 ibtUserName\n"
                    "summary 6\n"
                    "dump\n");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(contains(r.out, "CONTROL ibtUserName enabled=1 hidden=0 value=bob color=grey\n"))
      << r.out;
  EXPECT_TRUE(contains(r.out, "SUMMARY User name:=alice\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "SETTING JRUSERNAME=bob\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "SETTING JRLoggedInUsr=True\n")) << r.out;
}

TEST_F(PaneSuitePanehost, JobAccountingKeepsItsCodesAndLimitsItsFields) {
  // The codes are typed with accounting on, then the box is turned off and on again. The "get" in
  // between catches the disabled state, in which the account code is greyed out of use but not
  // cleared.
  auto r = panehost(
      "set 7 _ibEnableTolverningCheckBox 1\n"
      "set 7 _ibAccountCodeTextBox 1234\n"
      "set 7 _ibDepartmentCodeTextBox SALES\n"
      "set 7 _ibEnableTolverningCheckBox 0\n"
      "get 7 _ibAccountCodeTextBox\n"
      "set 7 _ibEnableTolverningCheckBox 1\n"
      "summary 7\n"
      "dump\n");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(contains(r.out, "CONTROL _ibAccountCodeTextBox enabled=0 hidden=0 value=1234\n"))
      << r.out;
  EXPECT_TRUE(contains(r.out,
                       "SUMMARY Use job accounting=True\nSUMMARY User ID=alice\n"
                       "SUMMARY Account code=1234\nSUMMARY Department code=SALES\n"))
      << r.out;
  // Both codes reach the settings after the box was off for a while, so turning it off must not
  // reset them to the initial XXXX.
  EXPECT_TRUE(contains(r.out, "SETTING JAACCTNUM=1234\nSETTING JADEPTNUM=SALES\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "SETTING QNEnableJobAcc=True\n")) << r.out;
  // Stored "TRUE" ticks the box and is stored "True".
  auto capitals =
      panehost("get 7 _ibEnableTolverningCheckBox\ndump\n", stored({{"QNEnableJobAcc", "TRUE"}}));
  EXPECT_TRUE(
      contains(capitals.out, "CONTROL _ibEnableTolverningCheckBox enabled=1 hidden=0 value=1"))
      << capitals.out;
  EXPECT_TRUE(contains(capitals.out, "SETTING QNEnableJobAcc=True\n")) << capitals.out;
  // A 65th character in the user ID and a 33rd in a code: each its alert.
  auto limits = panehost(
      "set 7 _ibEnableTolverningCheckBox 1\n"
      "set 7 _ibUserNameTextBox \"\"\n"
      "type 7 _ibUserNameTextBox " +
      std::string(65, 'u') +
      "\n"
      "set 7 _ibDepartmentCodeTextBox \"\"\n"
      "type 7 _ibDepartmentCodeTextBox " +
      std::string(33, 'd') +
      "\n"
      "dump\n");
  EXPECT_EQ(limits.exitCode, 0) << limits.out;
  // Everything before the first SETTING line is alert text. One character is over the limit in
  // each field, 65 against 64 and 33 against 32, so exactly two alerts are expected.
  EXPECT_EQ(limits.out.substr(0, limits.out.find("SETTING")),
            "ALERT \"A user ID has at most 64 characters and no double quote (\\\").\" "
            "\"\"\n"
            "ALERT \"A department code has at most 32 characters and no double quote "
            "(\\\").\" \"\"\n")
      << limits.out;
  // The refused character is dropped and the ones before it stay, so 32 of the 33 typed letters
  // are stored.
  EXPECT_TRUE(contains(limits.out, "SETTING JADEPTNUM=" + std::string(32, 'd') + "\n"))
      << limits.out;
  EXPECT_TRUE(contains(limits.out, "SETTING JAUSERID=" + std::string(64, 'u') + "\n"))
      << limits.out;
}

TEST_F(PaneSuitePanehost, ThePaperPanelShowsTheDefaultAndLetsTheHostRefuse) {
  auto r = panehost(
      "get 1 ibpPaperType\n"
      "summary 1\n"
      "set 1 ibpPaperType Labels\n"
      "get 1 ibpPaperType\n"
      "save 1\n"
      "dump\n");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  // The fixture's PPD makes the host refuse Labels. The pop-up must then go back to position 0, so
  // that it shows the value that is really stored, and the save that follows still succeeds.
  const std::string expected =
      "CONTROL ibpPaperType enabled=1 hidden=0 value=0 items=Plain Paper|Bond|Labels|Thick Paper\n"
      "SUMMARY Paper Type=Plain Paper\n"
      "SUMMARY Blank Pages=Print Blank Pages\n"
      "CONFLICT MediaType Labels\n"
      "CONTROL ibpPaperType enabled=1 hidden=0 value=0 items=Plain Paper|Bond|Labels|Thick Paper\n"
      "SAVE yes\n";
  EXPECT_EQ(r.out.substr(0, expected.size()), expected) << r.out;
  EXPECT_TRUE(contains(r.out, "SETTING MediaType=Plain\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "SETTING QenBlankPage=True\n")) << r.out;
  // One choice is made by key, with the equals sign, and the other by title. Neither is followed
  // by a save command: the pop-up's action stores the value at once.
  auto chosen = panehost("set 1 ibpBlankPaperType =False\nset 1 ibpPaperType Bond\ndump\n");
  EXPECT_TRUE(contains(chosen.out, "SETTING MediaType=Bond\n")) << chosen.out;
  EXPECT_TRUE(contains(chosen.out, "SETTING QenBlankPage=False\n")) << chosen.out;
}

// The sample T9 queue for the print dialog.
class PaneSuiteOnTheFinishingSample : public PaneSuitePanehost {
 protected:
  // Adds the check for exit code 0 to each run. A script that is meant to fail, or one that needs
  // another PPD, calls panehost directly instead.
  testsupport::ProcessResult run(const std::string& script, std::vector<std::string> args = {}) {
    auto r = panehost(script, std::move(args), kFinishingPPD);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    return r;
  }
};

// The SETTING lines of a dump whose key is one of the advanced layout's
// (job accounting's "QNEnableJobAcc" is not).
std::string layoutSettings(const std::string& out) {
  std::string lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    // This key also starts with QN, so it has to be dropped before the prefix test below would let
    // it in.
    if (line.rfind("SETTING QNEnableJobAcc=", 0) == 0) continue;
    // Searching backwards from position 0 can match only at the start of the line. QNPosterSize is
    // kept and so is QenBookletSheetsPerBundle, while QenBlankPage, a key of the paper panel, is
    // left out.
    if (line.rfind("SETTING QN", 0) == 0 || line.rfind("SETTING QenBooklet", 0) == 0) {
      lines += line + "\n";
    }
  }
  return lines;
}

TEST_F(PaneSuiteOnTheFinishingSample, ListsTheSevenPanelsWithTheMonoVariants) {
  // The list equals that of the tests' own PPD, so the panel numbers in scripts mean the same
  // panels on both queues.
  EXPECT_EQ(run("panels\n").out, kPanels);
}

// Both keys are stored as True beforehand, so each row has to write the pair. A row that wrote
// just its own key would leave the other at True: row 2, the poster, must also clear the booklet
// key, and row 0 must clear both.
TEST_F(PaneSuiteOnTheFinishingSample, EachLayoutRowStoresItsPairOfKeys) {
  struct Case {
    const char* row;
    const char* settings;
  } cases[] = {
      {"2", "SETTING QNBookletFold=False\nSETTING QNPosterEnablePS=True\n"},
      {"0", "SETTING QNBookletFold=False\nSETTING QNPosterEnablePS=False\n"},
      {"1", "SETTING QNBookletFold=True\nSETTING QNPosterEnablePS=False\n"},
  };
  for (const auto& c : cases) {
    auto r = run(std::string("set 5 ibAdvancedLayout ") + c.row + "\ndump\n",
                 stored({{"QNBookletFold", "True"}, {"QNPosterEnablePS", "True"}}));
    EXPECT_EQ(layoutSettings(r.out), c.settings) << c.row;
  }
  // The booklet's controls can be worked only while the booklet shows.
  auto hidden = panehost("set 5 ibBookletIncludeCover 1\n", {}, kFinishingPPD);
  // The failing command is the script's first line, hence ERROR 1, and the exit code is 2.
  EXPECT_EQ(hidden.exitCode, 2);
  EXPECT_EQ(hidden.out, "ERROR 1: control ibBookletIncludeCover is hidden\n");
}

TEST_F(PaneSuiteOnTheFinishingSample, SavingANormalLayoutWritesEveryBookletAndPosterKey) {
  // No control is touched before the save, so every key listed below comes from the save itself or
  // from creating the dialog, not from a choice.
  auto r = run("save 5\ndump\n");
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "SAVE yes");
  // The layout keys "False", the others the PPD's defaults, except the
  // cover keys: the first cover paper type while the cover page is off.
  EXPECT_EQ(layoutSettings(r.out),
            "SETTING QNBookletCoverPage=False\n"
            "SETTING QNBookletCoverSource=PrinterS\n"
            "SETTING QNBookletCoverType=PrinterS\n"
            "SETTING QNBookletFold=False\n"
            "SETTING QNDocumentReadingOrder=LeftToRight\n"
            "SETTING QNInsideBackCover=False\n"
            "SETTING QNInsideFrontCover=False\n"
            "SETTING QNMaintainOrigSize=False\n"
            "SETTING QNOutsideBackCover=False\n"
            "SETTING QNOutsideFrontCover=True\n"
            "SETTING QNPosterCrop=False\n"
            "SETTING QNPosterEnablePS=False\n"
            "SETTING QNPosterOverlap=None\n"
            "SETTING QNPosterSize=2x2\n"
            "SETTING QenBookletSheetsPerBundle=All\n");
}

TEST_F(PaneSuiteOnTheFinishingSample, TheShippedFinishersAreOffUntilThePrinterReportsThem) {
  const std::string script =
      "get 2 ibpOffsetPage\nget 2 ibpStaple\nget 2 ibpHolePunch\nget 2 ibpFold\n"
      "get 2 ibStapleLabel\nsummary 2\n";
  // All four finishers are listed with their items but disabled. The staple label stays enabled
  // and only turns grey, and the summary leaves out the disabled finishers altogether.
  auto shipped = run(script);
  EXPECT_EQ(shipped.out,
            "CONTROL ibpOffsetPage enabled=0 hidden=0 value=0 items=Off|Between Jobs|"
            "Between Copies\n"
            "CONTROL ibpStaple enabled=0 hidden=0 value=0 items=Off|Top Left|Top Right|"
            "Two on the Left\n"
            "CONTROL ibpHolePunch enabled=0 hidden=0 value=0 items=Off|2 Holes|3 Holes|4 Holes\n"
            "CONTROL ibpFold enabled=0 hidden=0 value=0 items=Off|Half Fold|Tri-Fold\n"
            "CONTROL ibStapleLabel enabled=1 hidden=0 value=Staple: color=grey\n"
            "SUMMARY Separator Pages=Off\n"
            "SUMMARY Separator Paper Source=Tray 1\n"
            "SUMMARY Output Bin=Standard Bin\n");
  // A user cannot pick a staple on a disabled pop-up.
  auto refused = panehost("set 2 ibpStaple Top Left\n", {}, kFinishingPPD);
  EXPECT_EQ(refused.exitCode, 2);
  // The stapler installed, the folder not: staple enabled, without the
  // saddle stitch that needs the folder.
  const std::string stapler =
      variant({{"*DefaultOptStapler: False", "*DefaultOptStapler: True"}}, kFinishingPPD);
  // The title "Top Right" is chosen, the summary repeats the title, and the setting holds the key
  // TopRight. The staple line now appears in the summary because the pop-up is enabled.
  auto r = panehost("get 2 ibpStaple\nset 2 ibpStaple Top Right\nsummary 2\ndump\n", {}, stapler);
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(contains(r.out,
                       "CONTROL ibpStaple enabled=1 hidden=0 value=0 "
                       "items=Off|Top Left|Top Right|Two on the Left\n"))
      << r.out;
  EXPECT_TRUE(contains(r.out, "SUMMARY Staple=Top Right\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "SETTING StapleJob=TopRight\n")) << r.out;
}

TEST_F(PaneSuiteOnTheFinishingSample,
       AStoredTonerLevelPlacesTheSliderThePrintersSettingTurnsItOff) {
  // Slider positions start at 0 and toner levels at 1, so a stored 8 gives position 7 and a stored
  // 3 gives position 2, while the tooltip shows the level. With the printer's setting the slider
  // is disabled at position 0 and the mode pop-up is at 0 instead of 1.
  struct Case {
    const char* stored;
    const char* slider;
    const char* mode;
  } cases[] = {
      {"PrinterS",
       "CONTROL _ibsTonerDarknessSlider enabled=0 hidden=0 value=0 color=grey "
       "tooltip=1\n",
       "CONTROL _ibpTonerDarkness enabled=1 hidden=0 value=0 items=Printer Setting|Manual\n"},
      {"8", "CONTROL _ibsTonerDarknessSlider enabled=1 hidden=0 value=7 tooltip=8\n",
       "CONTROL _ibpTonerDarkness enabled=1 hidden=0 value=1 items=Printer Setting|Manual\n"},
      {"3", "CONTROL _ibsTonerDarknessSlider enabled=1 hidden=0 value=2 tooltip=3\n",
       "CONTROL _ibpTonerDarkness enabled=1 hidden=0 value=1 items=Printer Setting|Manual\n"},
  };
  for (const auto& c : cases) {
    auto r = run("get 3 _ibsTonerDarknessSlider\nget 3 _ibpTonerDarkness\n",
                 stored({{"TonerDarkness", c.stored}}));
    EXPECT_EQ(r.out, std::string(c.slider) + c.mode) << c.stored;
  }
  // Manual, a level, the printer's setting, manual again: the level comes
  // back.
  auto r =
      run("set 3 _ibpTonerDarkness Manual\nset 3 _ibsTonerDarknessSlider 5\n"
          "set 3 _ibpTonerDarkness Printer Setting\nset 3 _ibpTonerDarkness Manual\n"
          "get 3 _ibsLightestLabel\nsummary 3\ndump\n");
  EXPECT_TRUE(contains(r.out, "CONTROL _ibsLightestLabel enabled=1 hidden=0 value=Lightest (1)\n"))
      << r.out;
  // Position 5 was set, which is level 6. It has to survive the switch to the printer's setting
  // and back, in the summary as well as in the stored value.
  EXPECT_TRUE(contains(r.out, "SUMMARY Toner Darkness=6\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "SETTING TonerDarkness=6\n")) << r.out;
}

}  // namespace
