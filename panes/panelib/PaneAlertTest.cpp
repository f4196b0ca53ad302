// The panes' alert texts: the bundle's strings used as formats take their
// arguments only at "%@" and "%N$@"; every other "%" stays as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PaneAlert.h"
#include "bundle/PluginBundle.h"

namespace {

using panelib::formatLocalizedString;

TEST(PaneAlert, OnlyThePlaceholdersTakeArguments) {
  struct Case {
    const char* format;
    std::vector<std::string> arguments;
    const char* text;
  } cases[] = {
      {"The %@ is empty. %@ needs a %@.",
       {"User Name", "Job Accounting", "User Name"},
       "The User Name is empty. Job Accounting needs a User Name."},
      {"%1$@, %2$@ and %1$@ again", {"a", "b"}, "a, b and a again"},
      {"%2$@ before %1$@", {"a", "b"}, "b before a"},
      {"100%% of %@", {"x"}, "100% of x"},
      {"%s %n %d %x %p %", {"x"}, "%s %n %d %x %p %"},
      {"%@ %@ %@", {"only"}, "only %@ %@"},
      {"%3$@ and %0$@ and %12", {"a"}, "%3$@ and %0$@ and %12"},
      {"%@", {"%@ %s"}, "%@ %s"},
      {"", {"a"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(formatLocalizedString(c.format, c.arguments), c.text);
}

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
