// The panes' alert texts from the bundle's strings: at print time and after
// a change, with formats that hold more than their placeholders; none
// without the bundle.
#include <gtest/gtest.h>

#include <string>

#include "PaneAlert.h"
#include "bundle/PluginBundle.h"

namespace {

TEST(PaneAlert, TheBundlesTextsAtPrintTimeAndAfterAChange) {
  std::string error;
  auto bundle = platform::bundle::PluginBundle::load(
      std::string(PANES_BUILD_DIR) + "/PanelibProbeTolvern.plugin", &error);
  ASSERT_TRUE(bundle) << error;
  const std::string id = bundle->bundleIdentifier();
  EXPECT_EQ(panelib::PaneEmptyAlertText(id, "VDTolvern", "UserName", 1),
            std::optional<std::string>("%s%n User name for Job accounting (User name) at 100% %d"));
  EXPECT_EQ(panelib::PaneEmptyAlertText(id, "VDTolvern", "UserName", 0),
            std::optional<std::string>("User name then Job accounting %3$@ %x"));
  EXPECT_FALSE(
      panelib::PaneEmptyAlertText("xq.veldora.no.such.bundle", "VDTolvern", "UserName", 1));
}

}  // namespace
