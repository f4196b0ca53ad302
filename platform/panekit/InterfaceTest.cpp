// Summary labels, and icons from the plug-in's resources by relative
// folders of path elements.
#include <gtest/gtest.h>

#include "PKInterface.h"
#include "PanekitTestSupport.h"
#include "bundle/PluginBundle.h"
#include "support/Files.h"
#include "widgets/Button.h"

namespace {

using namespace panekit;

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

// A field of the test's own with its rules, and the plug-in's strings.
TEST(ValidateEdit, TheAlertTakesTheLabelOnlyAtItsPlaceholders) {
  testsupport::TempDir dir;
  std::string folder = dir.file("Texts.plugin");
  panekittest::writeFileMakingFolders(
      folder + "/Info.plist",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
      "<key>CFBundleIdentifier</key><string>xq.test.texts</string></dict></plist>");
  panekittest::writeFileMakingFolders(folder + "/Resources/en.lproj/Core.strings",
                                      "\"SpValidateEditTooShort\" = \"%s %n: %1$@ wants %2$@\";\n"
                                      "\"SpValidateEditEmpty\" = \"Enter the %@.\";\n");
  panekittest::writeFileMakingFolders(folder + "/Resources/en.lproj/Localizable.strings",
                                      "\"Name_Label\" = \"user name\";\n");
  std::string error;
  auto bundle = platform::bundle::PluginBundle::openResources(folder, &error);
  ASSERT_TRUE(bundle) << error;
  panekittest::Folders folders;
  panekittest::Session session(std::string(PANEKIT_TESTDATA) + "/recording.ppd", "rec",
                               "Recording");
  session.setBundle(bundle.get());
  panekittest::Keyboard keyboard;
  struct Pane : VDPaneView {
    explicit Pane(VDSession s) {
      pkAttach(s, PaneRow{"Main", "1M", "oMain", kPaneKindMain});
      const _CTLTable table[] = {{7, field.get(), panelib::kKindEditUnicodeText, "Name"},
                                 {0, nullptr, 0, nullptr}};
      SpInitControls(table);
    }
    std::shared_ptr<platform::widgets::TextField> field =
        std::make_shared<platform::widgets::TextField>();
  } pane(session.get());
  EXPECT_TRUE(pane.SpValidateEdit(7, "Name_Label", std::nullopt));  // no rules: passes
  pane.SpCTLSetTextInfo(7, {2, 8});
  pane.field->setStringValue("a");
  EXPECT_FALSE(pane.SpValidateEdit(7, "Name_Label", std::nullopt));
  pane.field->setStringValue("");
  pane.SpCTLSetTextInfo(7, {1, 8});
  EXPECT_FALSE(pane.SpValidateEdit(7, "Name_Label", std::nullopt));
  pane.field->setStringValue("alice");
  EXPECT_TRUE(pane.SpValidateEdit(7, "Name_Label", std::nullopt));
  EXPECT_EQ(keyboard.alerts,
            (std::vector<std::string>{"%s %n: user name wants 2", "Enter the user name."}));
}

}  // namespace
