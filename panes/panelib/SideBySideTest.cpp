// The library built twice, into two bundles loaded in one host process:
// each keeps its own suffix, edit-info table and login-name rule, and both
// ask the host's seams (the user, the probe's path).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "pdehost/ExtensionHost.h"
#include "support/TempDir.h"
#include "system/SystemPaths.h"
#include "system/UserAccount.h"

namespace {

using namespace platform;

std::string bundleDir(const std::string& name) {
  return std::string(PANES_BUILD_DIR) + "/" + name + ".plugin";
}

// A dialog for the options fixture as the queue "t9" with the bundles.
bool openDialog(pdehost::ExtensionHost& host, const std::vector<std::string>& bundles) {
  std::string error;
  pdehost::DialogSetup setup;
  setup.ppdPath = std::string(PANELIB_TESTDATA) + "/options.ppd";
  setup.printerName = "t9";
  setup.language = "en";
  bool ok = host.open(setup, &error);
  for (const auto& b : bundles) ok = ok && host.addBundle(bundleDir(b), &error);
  EXPECT_TRUE(ok) << error;
  return ok;
}

std::string text(const values::ValueRef& summary, const std::string& key) {
  return values::stringFor(summary.get(), key);
}

TEST(SideBySide, EachBundleKeepsItsOwnCopyOfTheLibrary) {
  system::UserAccount user;
  user.loginName = "carol";
  system::setUserAccountForTesting(user);
  testsupport::TempDir dir;
  system::setSystemPath("adminPreferences", dir.file("xq.veldora.printers.T9.plist"));

  pdehost::ExtensionHost host;
  ASSERT_TRUE(openDialog(host, {"PanelibProbeTolvern", "PanelibProbeSecurity"}));
  ASSERT_EQ(host.panels().size(), 2u);
  host.startDialog();

  values::ValueRef tolvern = host.panels()[0].panel->summaryInfo();
  values::ValueRef security = host.panels()[1].panel->summaryInfo();
  EXPECT_EQ(text(tolvern, "suffix"), "A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26");
  EXPECT_EQ(text(security, "suffix"), "3D8B6F40_A1E9_47C2_B5D3_9F26E07A1C84");
  EXPECT_EQ(tolvern->get("editInfoRows")->integerValue(), 2);
  EXPECT_EQ(security->get("editInfoRows")->integerValue(), 1);
  EXPECT_EQ(text(tolvern, "userName"), "carol");
  EXPECT_EQ(text(security, "userName"), "");
  EXPECT_EQ(text(tolvern, "label"), "User name:");
  EXPECT_EQ(text(security, "box"), "Job accounting");
  // Both probed the path the host's seam names, and left nothing there.
  EXPECT_TRUE(tolvern->get("admin")->boolValue());
  EXPECT_TRUE(security->get("admin")->boolValue());
  struct stat st;
  EXPECT_NE(lstat(dir.file("xq.veldora.printers.T9.plist").c_str(), &st), 0);

  // Each bundle's table has its own suffixed class, not the other's.
  auto& t = host.panels()[0].bundle->classes();
  auto& s = host.panels()[1].bundle->classes();
  EXPECT_TRUE(t.find("VDDebug_A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26"));
  EXPECT_FALSE(t.find("VDDebug_3D8B6F40_A1E9_47C2_B5D3_9F26E07A1C84"));
  EXPECT_TRUE(s.find("VDDebug_3D8B6F40_A1E9_47C2_B5D3_9F26E07A1C84"));
  EXPECT_FALSE(s.find("VDDebug_A9C4E15B_2F07_4D6A_93B1_E58A0C3D7F26"));

  system::setSystemPath("adminPreferences", "");
  system::setUserAccountForTesting(std::nullopt);
}

TEST(SideBySide, AProbePathThatCannotBeWrittenAnswersFalseInTheBundle) {
  testsupport::TempDir dir;
  system::setSystemPath("adminPreferences", dir.file("missing/xq.veldora.printers.T9.plist"));
  pdehost::ExtensionHost host;
  ASSERT_TRUE(openDialog(host, {"PanelibProbeSecurity"}));
  EXPECT_FALSE(host.panels()[0].panel->summaryInfo()->get("admin")->boolValue());
  system::setSystemPath("adminPreferences", "");
}

}  // namespace
