// panehost with the Output bundle on the sample M7 PPD and model list, as
// a user would run it: its panel, the print-time sequence with no dialog
// registered, and the dump that masks the plug-in's secrets.
#include <gtest/gtest.h>

#include "PKPropertyLists.h"
#include "plist/PlistWriter.h"
#include "support/Files.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using platform::values::Value;

// Runs the real panehost program in a process of its own for each script. The folder dir belongs
// to the test, so a list written by adminList is there for the runs that follow, and what one run
// saves is there for the next.
struct Panehost {
  testsupport::ProcessResult run(const std::string& script, std::vector<std::string> args = {}) {
    testsupport::ProcessSpec spec;
    spec.argv = {PANEHOST,
                 "--ppd",
                 std::string(VELDORA_SOURCE_DIR) + "/data/ppd/veldora-tarvix-m7.ppd",
                 "--printer",
                 "m7",
                 "--lang",
                 "en",
                 "--model-dir",
                 std::string(VELDORA_SOURCE_DIR) + "/data/model",
                 "--user-dir",
                 dir.file("user"),
                 "--admin-dir",
                 dir.file("admin")};
    // A test's own options go in ahead of the bundle's path, which stays the last argument.
    spec.argv.insert(spec.argv.end(), args.begin(), args.end());
    spec.argv.push_back(std::string(PANES_BUILD_DIR) + "/Output.plugin");
    spec.env = {{"PATH", "/usr/bin:/bin"}, {"PANEHOST_TEST_LOGIN", "alice"}};
    spec.stdinData = script;
    return testsupport::runProcess(spec);
  }
  // Writes the administrator list where the run's --admin-dir leads: the model's folder M7, then
  // the printer's name m7. The ASSERT_TRUE leaves this helper but not the test that called it.
  void adminList(std::initializer_list<std::pair<const char*, const char*>> entries) {
    auto list = Value::makeDictionary();
    for (const auto& e : entries) list->set(e.first, Value::makeString(e.second));
    ASSERT_TRUE(panekit::WriteVDDictionaryToPlistFile(*list, dir.file("admin/M7/m7.plist"),
                                                      panekit::kAdminListMode));
  }
  testsupport::TempDir dir;
};

TEST(OutputPanehost, ThePanelOfTheOutputPlugin) {
  Panehost p;
  auto r = p.run("panels\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "PANEL 1 xq.veldora.print.pde.M7.Output Output\n");
  // Every interface file of the 21 objects loaded whole.
  EXPECT_EQ(r.err, "");
}

TEST(OutputPanehost, ASaveThatChangesNothingWritesNoList) {
  Panehost p;
  // The 1 is the panel's number, as the panels command prints it.
  auto r = p.run("save 1\n");
  EXPECT_EQ(r.out, "SAVE yes\n");
  // The save still answers yes; what shows that nothing was written is the missing file in the
  // user folder.
  EXPECT_FALSE(testsupport::fileExists(p.dir.file("user/M7/m7.plist")));
}

TEST(OutputPanehost, PrintsWithNoDialogRegistered) {
  Panehost p;
  // The first run has no administrator list, since the temporary folder is new.
  auto r = p.run("print\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "PRINT yes\n");
  // The name server enabled with no name-server dialog: nothing pops up.
  p.adminList({{"NameServerEnable", "NameServer"}, {"PopupAuthentication", "True"}});
  // An enabled name server takes the first branch of CMShouldPrint, so PopupAuthentication opens
  // no pop-up here either, and the answer stays yes.
  r = p.run("print\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "PRINT yes\n");
}

TEST(OutputPanehost, TheDumpMasksTheSixSecretKeys) {
  Panehost p;
  auto settings = Value::makeDictionary();
  // The six keys get the same value, so what is masked can depend on the key alone.
  for (const char* key : {"SecureKey", "UserKey", "SectionKey", "NameServerPassword",
                          "NameServerProjectPassword", "CustomAESKeyInfo"}) {
    settings->set(key, Value::makeString("3132"));
  }
  // The "<" has to be escaped in the XML file and come back unchanged in the dump.
  settings->set("UserName", Value::makeString("616<696365"));
  std::string path = p.dir.file("settings.plist");
  ASSERT_TRUE(platform::plist::writeFile(path, *settings, platform::plist::Format::Xml, 0600));
  auto masked = p.run("dump\n", {"--settings", path});
  EXPECT_EQ(masked.exitCode, 0) << masked.err;
  // The lines are expected in alphabetical order of the keys, not in the order they were set.
  EXPECT_EQ(masked.out,
            "SETTING CustomAESKeyInfo=****\n"
            "SETTING NameServerPassword=****\n"
            "SETTING NameServerProjectPassword=****\n"
            "SETTING SectionKey=****\n"
            "SETTING SecureKey=****\n"
            "SETTING UserKey=****\n"
            "SETTING UserName=616<696365\n");
  // The same file again: the flag changes the six masked values and leaves UserName as it was.
  auto shown = p.run("dump\n", {"--settings", path, "--show-secrets"});
  EXPECT_EQ(shown.out,
            "SETTING CustomAESKeyInfo=3132\n"
            "SETTING NameServerPassword=3132\n"
            "SETTING NameServerProjectPassword=3132\n"
            "SETTING SectionKey=3132\n"
            "SETTING SecureKey=3132\n"
            "SETTING UserKey=3132\n"
            "SETTING UserName=616<696365\n");
}

}  // namespace
