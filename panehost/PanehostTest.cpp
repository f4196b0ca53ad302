// panehost run as a user would, with scripts that drive the probe plug-in:
// panels, set, click into a modal window and out with OK and with Cancel,
// answer for an alert, print with an empty and a filled field, dump and
// options, conflicts, the language, and bad lines.
#include <gtest/gtest.h>

#include "support/Files.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

// Starts panehost as a separate process for each script and compares what it prints, and often its
// exit code, with the expected text. panehost() puts the command line together from the probe PPD,
// the language, extra arguments and bundle names, and hands the script over on standard input. As
// each run is a new process, nothing set in one run reaches the next, so a test that needs a value
// sets it again in its own script. Where only one line of the output matters, contains() looks for
// it.
std::string bundle(const std::string& name) {
  return std::string(PANES_BUILD_DIR) + "/" + name + ".plugin";
}

// Extra arguments follow the defaults, and the parser keeps the last value of a repeated option:
// {"--lang", "fr"} therefore wins over the "en" given here.
testsupport::ProcessResult panehost(const std::string& script, std::vector<std::string> args = {},
                                    std::vector<std::string> bundles = {"Probe"}) {
  testsupport::ProcessSpec spec;
  spec.argv = {PANEHOST, "--ppd", PROBE_PPD, "--lang", "en"};
  spec.argv.insert(spec.argv.end(), args.begin(), args.end());
  for (auto& b : bundles) spec.argv.push_back(bundle(b));
  spec.env = {{"PATH", "/usr/bin:/bin"}, {"PANEHOST_TEST_LOGIN", "alice"}};
  spec.stdinData = script;
  return testsupport::runProcess(spec);
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Panel numbers follow the order of the bundles on the command line. Both panels carry the name
// Probe, so only the number or the kind can single out the second; the name finds the first.
TEST(Panehost, ListsThePanelsOfBothBundles) {
  auto r = panehost("panels\n", {}, {"Probe", "ProbeTwin"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "PANEL 1 xq.veldora.test.Probe Probe\n"
            "PANEL 2 xq.veldora.test.ProbeTwin Probe\n");
  // The kind stays the same under another language while the panel's name is translated.
  auto fr = panehost("panels\n", {"--lang", "fr"});
  EXPECT_EQ(fr.out, "PANEL 1 xq.veldora.test.Probe Sonde\n");
}

// The check box has to be set first, as probePin is disabled until then. "=Fast" picks the item by
// its represented object, and get shows its index, 0. The PIN of four digits comes out as four
// stars in get and dump, while the options line holds it as the job would carry it.
TEST(Panehost, SetControlsAndDumpExactlyTheValuesSet) {
  auto r = panehost(
      "set 1 probeCheck 1\n"
      "set 1 probeMode =Fast\n"
      "set 1 probeText \"two words \\\"quoted\\\"\"\n"
      "type 1 probePin 4711\n"
      "get 1 probeMode\n"
      "get 1 probePin\n"
      "dump\n"
      "options\n");
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(r.out,
            "CONTROL probeMode enabled=1 hidden=0 value=0 items=Fast|Fine|Draft\n"
            "CONTROL probePin enabled=1 hidden=0 value=**** tooltip=Four digits\n"
            "SETTING JRHOLDKEY=****\n"
            "SETTING ProbeCheck=True\n"
            "SETTING ProbeMode=Fast\n"
            "SETTING ProbeNote=\n"
            "SETTING ProbeText=two words \"quoted\"\n"
            "OPTIONS JRHOLDKEY=4711 ProbeCheck=True ProbeMode=Fast ProbeNote='' "
            "ProbeText=two\\ words\\ \\\"quoted\\\"\n");
  // The same key is printed in clear once --show-secrets is given.
  auto shown = panehost("set 1 probeCheck 1\ntype 1 probePin 12\ndump\n", {"--show-secrets"});
  EXPECT_TRUE(contains(shown.out, "SETTING JRHOLDKEY=12\n")) << shown.out;
}

// The lines after the click run while the window is open, and "@" means that window. Once OK has
// closed it, the get on the last line runs against the panel again.
TEST(Panehost, ModalWindowClosesWithOkOrCancel) {
  auto ok = panehost(
      "click 1 probeNoteButton\n"
      "set @ noteText Leave at the desk\n"
      "click @ noteOKButton\n"
      "get 1 probeNoteLabel\n");
  EXPECT_EQ(ok.exitCode, 0) << ok.out;
  EXPECT_EQ(ok.out,
            "WINDOW noteWindow \"Job Note\"\n"
            "CONTROL probeNoteLabel enabled=1 hidden=0 value=Leave at the desk color=grey\n");
  // Here the window is addressed by its name instead of "@". Cancel drops the typed text, so the
  // label stays empty.
  auto cancel = panehost(
      "click 1 probeNoteButton\n"
      "set noteWindow noteText gone\n"
      "click noteWindow noteCancelButton\n"
      "get 1 probeNoteLabel\n");
  EXPECT_EQ(cancel.exitCode, 0) << cancel.out;
  EXPECT_TRUE(contains(cancel.out, "CONTROL probeNoteLabel enabled=1 hidden=0 value= color=grey"))
      << cancel.out;
  // An answer before the click presses the window's button by its title;
  // a window left open at the end closes with its default button.
  auto answered = panehost("answer Cancel\nclick 1 probeNoteButton\nget 1 probeNoteLabel\n");
  EXPECT_EQ(answered.out,
            "WINDOW noteWindow \"Job Note\"\n"
            "CONTROL probeNoteLabel enabled=1 hidden=0 value= color=grey\n");
  // By number from 1: OK, pressed at once, stores the (empty) note.
  auto byNumber = panehost("answer 1\nclick 1 probeNoteButton\ndump\n");
  EXPECT_TRUE(contains(byNumber.out, "SETTING ProbeNote=\n")) << byNumber.out;
  // A script that ends inside an open window is no error, so the exit code is still 0.
  auto left = panehost("click 1 probeNoteButton\nset @ noteText kept\n");
  EXPECT_EQ(left.exitCode, 0);
  // The same steps with OK pressed by the script, to show under which key the note is stored.
  auto after =
      panehost("click 1 probeNoteButton\nset @ noteText kept\nclick @ noteOKButton\ndump\n");
  EXPECT_TRUE(contains(after.out, "SETTING ProbeNote=kept\n")) << after.out;
}

// Answers count the alert's buttons from 1, so "answer 2" takes the second one, which keeps the
// name. "answer Reset" finds its button by the title.
TEST(Panehost, AnswerPicksTheAlertsButton) {
  const char* setup = "set 1 probeText bob\n";
  auto keep = panehost(std::string(setup) + "answer 2\nclick 1 probeResetButton\ndump\n");
  EXPECT_TRUE(contains(keep.out, "ALERT \"Reset the name, the PIN and the note?\" \"\"\n"));
  EXPECT_TRUE(contains(keep.out, "SETTING ProbeText=bob\n")) << keep.out;
  auto reset = panehost(std::string(setup) + "answer Reset\nclick 1 probeResetButton\ndump\n");
  EXPECT_TRUE(contains(reset.out, "SETTING ProbeText=\n")) << reset.out;
  // No answer: the first button.
  auto plain = panehost(std::string(setup) + "click 1 probeResetButton\ndump\n");
  EXPECT_TRUE(contains(plain.out, "SETTING ProbeText=\n")) << plain.out;
}

// The alert comes before the PRINT line because the pane shows it while it is being asked. In the
// French run the message is translated, but the informative text is expected in English.
TEST(Panehost, PrintAnswersNoWhileTheNameIsEmpty) {
  auto empty = panehost("print\n");
  EXPECT_EQ(empty.out,
            "ALERT \"The name is empty.\" \"Type a name, then print again.\"\n"
            "PRINT no\n");
  auto filled = panehost("set 1 probeText bob\nprint\n");
  EXPECT_EQ(filled.out, "PRINT yes\n");
  auto french = panehost("print\n", {"--lang", "fr"});
  EXPECT_TRUE(contains(french.out, "ALERT \"Le nom est vide.\" \"Type a name, then print again.\""))
      << french.out;
}

// The CONFLICT line is written while the set command is still running, so it comes before the
// answer to get. The pop-up is back at index 1, Fine, and the exit code stays 0, since a refused
// choice is an outcome and not a bad line.
TEST(Panehost, RefusedChoiceIsAConflictAndComesBack) {
  auto r = panehost("set 1 probeMode Draft\nget 1 probeMode\nsummary 1\n");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out,
            "CONFLICT ProbeMode Draft\n"
            "CONTROL probeMode enabled=1 hidden=0 value=1 items=Fast|Fine|Draft\n"
            "SUMMARY Hold the job=Off\n"
            "SUMMARY Mode=Fine\n"
            "SUMMARY Name=\n"
            "SUMMARY PIN=\n");
  // Here the choice is marked in the PPD and the panel is told of it; the pop-up follows to index
  // 0, Fast.
  auto marked = panehost("ppd 1 ProbeMode Fast\nget 1 probeMode\n");
  EXPECT_TRUE(contains(marked.out, "value=0")) << marked.out;
}

// The controls show the stored values before any command has set them: the string True becomes
// state 1 of the check box, and Fast becomes index 0 of the pop-up.
TEST(Panehost, StartsFromStoredSettings) {
  testsupport::TempDir dir;
  testsupport::writeFile(dir.file("in.plist"),
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                         "<key>ProbeText</key><string>carol</string>"
                         "<key>ProbeCheck</key><string>True</string>"
                         "<key>ProbeMode</key><string>Fast</string></dict></plist>\n");
  auto r = panehost("get 1 probeText\nget 1 probeCheck\nget 1 probeMode\n",
                    {"--settings", dir.file("in.plist")});
  EXPECT_EQ(r.out,
            "CONTROL probeText enabled=1 hidden=0 value=carol\n"
            "CONTROL probeCheck enabled=1 hidden=0 value=1\n"
            "CONTROL probeMode enabled=1 hidden=0 value=0 items=Fast|Fine|Draft\n");
}

TEST(Panehost, BadLinesEndTheRunWithAnErrorNamingTheLine) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"panels\nfly 1\n",
       "PANEL 1 xq.veldora.test.Probe Probe\nERROR 2: unknown command \"fly\"\n"},
      {"get 3 probeText\n", "ERROR 1: no panel 3\n"},
      {"# comment\nget 1 nothing\n", "ERROR 2: no control nothing\n"},
      {"type 1 probePin 12\n", "ERROR 1: control probePin is disabled\n"},
      {"set 1 probeCheck 2\n", "ERROR 1: check box probeCheck takes 0 or 1\n"},
      {"set 1 probeMode Slow\n", "ERROR 1: no item \"Slow\" in probeMode\n"},
      {"set 1 probeNoteLabel x\n", "ERROR 1: text field probeNoteLabel is not editable\n"},
      {"click @ noteOKButton\n", "ERROR 1: no window is open\n"},
      {"paper A0\n", "ERROR 1: the PPD has no paper \"A0\"\n"},
      {"answer Maybe\nclick 1 probeResetButton\n",
       "ALERT \"Reset the name, the PIN and the note?\" \"\"\nERROR 2: no button \"Maybe\" in the "
       "alert\n"},
      {"click 1 probeNoteButton\nclick @ nothing\nprint\n",
       "WINDOW noteWindow \"Job Note\"\nERROR 2: no control nothing\n"},
  };
  for (const auto& c : cases) {
    auto r = panehost(c.script);
    EXPECT_EQ(r.exitCode, 2) << c.script;
    EXPECT_EQ(r.out, c.error) << c.script;
  }
}

TEST(Panehost, CommandLineErrorsExitOne) {
  testsupport::ProcessSpec spec;
  // No bundle on the command line.
  spec.argv = {PANEHOST, "--ppd", PROBE_PPD};
  EXPECT_EQ(testsupport::runProcess(spec).exitCode, 1);
  spec.argv = {PANEHOST, "--ppd", "/nonexistent.ppd", bundle("Probe")};
  auto r = testsupport::runProcess(spec);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(contains(r.err, "panehost: cannot open PPD /nonexistent.ppd")) << r.err;
  // This bundle is found but lacks the entry function that the host looks for.
  spec.argv = {PANEHOST, "--ppd", PROBE_PPD, bundle("NoEntry")};
  r = testsupport::runProcess(spec);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(contains(r.err, "no entry VeldoraPaneBundleEntry")) << r.err;
  // A bundle that fails to load ends the run before the script starts, so there is nothing on
  // standard output.
  EXPECT_TRUE(r.out.empty());
}

}  // namespace
