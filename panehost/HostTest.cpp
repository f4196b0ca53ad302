// The extension host in this process: two bundles built from the same code
// load side by side, a module without its entry is refused with a message,
// bundles are found by identifier, and the callback's conflict answer.
#include <gtest/gtest.h>

#include "pdehost/ExtensionHost.h"

namespace {

using namespace platform;

std::string bundleDir(const std::string& name) {
  return std::string(PANES_BUILD_DIR) + "/" + name + ".plugin";
}

TEST(ExtensionHost, LoadsTwoBundlesOfTheSameCodeSideBySide) {
  pdehost::ExtensionHost host;
  std::string error;
  pdehost::DialogSetup setup;
  setup.ppdPath = PROBE_PPD;
  setup.language = "en";
  ASSERT_TRUE(host.open(setup, &error)) << error;
  ASSERT_TRUE(host.addBundle(bundleDir("Probe"), &error)) << error;
  ASSERT_TRUE(host.addBundle(bundleDir("ProbeTwin"), &error)) << error;
  ASSERT_EQ(host.panels().size(), 2u);
  // Each module answers with its own compiled-in name: no symbol of one
  // took the place of the other's.
  EXPECT_EQ(host.panels()[0].panel->panelKind(), "xq.veldora.test.Probe");
  EXPECT_EQ(host.panels()[1].panel->panelKind(), "xq.veldora.test.ProbeTwin");
  EXPECT_EQ(host.panels()[0].bundle->bundleIdentifier(), "xq.veldora.test.Probe");
  EXPECT_EQ(bundle::PluginBundle::bundleWithIdentifier("xq.veldora.test.ProbeTwin"),
            host.panels()[1].bundle);
  EXPECT_EQ(bundle::PluginBundle::bundleWithIdentifier("xq.veldora.test.None"), nullptr);
  host.startDialog();
  ASSERT_TRUE(host.panels()[0].view);
  ASSERT_TRUE(host.panels()[1].view);
  EXPECT_NE(host.panels()[0].view, host.panels()[1].view);
  // The bundle's own text-field class, created by name from its table.
  EXPECT_TRUE(host.panels()[0].bundle->classes().find("ProbeTextField"));
  EXPECT_EQ(host.callback()->PMPrinter()->identifier(), "probe");
}

TEST(ExtensionHost, RefusesAModuleWithoutItsEntry) {
  pdehost::ExtensionHost host;
  std::string error;
  pdehost::DialogSetup setup;
  setup.ppdPath = PROBE_PPD;
  ASSERT_TRUE(host.open(setup, &error)) << error;
  EXPECT_FALSE(host.addBundle(bundleDir("NoEntry"), &error));
  EXPECT_NE(error.find("no entry VeldoraPaneBundleEntry in "), std::string::npos) << error;
  EXPECT_FALSE(host.addBundle(bundleDir("Missing"), &error));
  EXPECT_NE(error.find("not a bundle folder"), std::string::npos) << error;
  EXPECT_TRUE(host.panels().empty());
}

TEST(HostCallback, RefusesUnknownChoicesAndConstraintsAndKeepsTheMarks) {
  pdehost::ExtensionHost host;
  std::string error;
  pdehost::DialogSetup setup;
  setup.ppdPath = PROBE_PPD;
  ASSERT_TRUE(host.open(setup, &error));
  std::vector<std::string> refused;
  host.callback()->setConflictSink(
      [&](const std::string& k, const std::string& c) { refused.push_back(k + " " + c); });
  auto& cb = *host.callback();
  EXPECT_TRUE(cb.willChangePPDOptionKeyValue("ProbeMode", "Fast"));
  EXPECT_TRUE(cb.willChangePPDOptionKeyValue("NotInThePpd", "Anything"));
  EXPECT_FALSE(cb.willChangePPDOptionKeyValue("ProbeMode", "Bogus"));
  // The default tray is Manual, which bars Draft.
  EXPECT_FALSE(cb.willChangePPDOptionKeyValue("ProbeMode", "Draft"));
  EXPECT_EQ(refused, (std::vector<std::string>{"ProbeMode Bogus", "ProbeMode Draft"}));
  EXPECT_STREQ(ppdFindMarkedChoice(cb.ppdFile(), "ProbeMode")->choice, "Fine");
  ppdMarkOption(cb.ppdFile(), "ProbeTray", "Tray1");
  EXPECT_TRUE(cb.willChangePPDOptionKeyValue("ProbeMode", "Draft"));
}

TEST(ExtensionHost, FindsABareBundleNameInTheInstalledFolder) {
  EXPECT_EQ(pdehost::bundleFolderFor("Tolvern", "/usr/lib/veldora/panes"),
            "/usr/lib/veldora/panes/Tolvern.plugin");
  EXPECT_EQ(pdehost::bundleFolderFor("Tolvern.plugin", "/p"), "/p/Tolvern.plugin");
  EXPECT_EQ(pdehost::bundleFolderFor("./build/Probe.plugin", "/p"), "./build/Probe.plugin");
}

}  // namespace
