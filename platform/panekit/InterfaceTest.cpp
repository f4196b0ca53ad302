// Localized formats take their texts through "%@" and "%n$@" alone; icons
// come from the plug-in's resources by relative folders of path elements.
#include <gtest/gtest.h>

#include "PKInterface.h"
#include "PanekitTestSupport.h"
#include "bundle/PluginBundle.h"
#include "support/Files.h"
#include "widgets/Button.h"

namespace {

using namespace panekit;

TEST(LocalizedFormat, FillsOnlyObjectPlaceholders) {
  const struct {
    const char* format;
    std::vector<std::string> arguments;
    const char* expected;
  } cases[] = {
      {"Delete the list %@?", {"List 01"}, "Delete the list List 01?"},
      {"%2$@ before %1$@", {"one", "two"}, "two before one"},
      {"%@, %@ and %@", {"a", "b"}, "a, b and "},
      {"100%% done", {}, "100% done"},
      // printf's specifiers are text here, and so is an argument's.
      {"%s %d %n %x %@", {"%n%s"}, "%s %d %n %x %n%s"},
      {"%0$@ %9$@ %1$ %", {"x"}, "%0$@  %1$ %"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PDECoreFormatLocalized(c.format, c.arguments), c.expected) << c.format;
  }
}

TEST(SummaryLabel, IndentedByFourBlanks) {
  EXPECT_EQ(MakeSummaryLabelWithIndent("ID", true), "    ID");
  EXPECT_EQ(MakeSummaryLabelWithIndent("ID", false), "ID");
}

TEST(Icons, ComeFromTheResourcesByFolderAndName) {
  testsupport::TempDir dir;
  std::string folder = dir.file("Icons.plugin");
  panekittest::writeFileMakingFolders(
      folder + "/Info.plist",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
      "<key>CFBundleIdentifier</key><string>xq.test.icons</string></dict></plist>");
  panekittest::writeFileMakingFolders(folder + "/Resources/pv/JobManage/Jobmanagement_Secure.png",
                                      "png");
  std::string error;
  auto bundle = platform::bundle::PluginBundle::openResources(folder, &error);
  ASSERT_TRUE(bundle) << error;
  panekit::VDSessionRec session;
  session.Bundle = bundle.get();
  auto icon = GetIconRefArgument(&session, "Jobmanagement_Secure", "pv/", "JobManage/", 0x49434E57);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->name, "Jobmanagement_Secure");
  EXPECT_EQ(icon->type, 0x49434E57u);
  EXPECT_FALSE(GetIconRefArgument(&session, "Jobmanagement_print", "pv/", "JobManage/", 0));
  EXPECT_FALSE(GetIconRefArgument(&session, "Jobmanagement_Secure", "pv/../pv/", "JobManage/", 0));
  EXPECT_FALSE(GetIconRefArgument(&session, "../Jobmanagement_Secure", "pv/", "JobManage/", 0));
  platform::widgets::ImageView view;
  CCControlSetIcon(&view, icon);
  EXPECT_EQ(view.image(), "Jobmanagement_Secure");
  CCControlSetIcon(&view, std::nullopt);
  EXPECT_EQ(view.image(), "");
}

}  // namespace
