// Tests of the folder-backed bundle: where a localised resource is found,
// and the language codes that can never leave the folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "bundle/DirectoryBundle.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

using platform::bundle::DirectoryBundle;

// Runs DirectoryBundle on a real temporary folder. The fixture makes three language folders, each
// with a strings file, and some tests add folders or links of their own before asking for a path;
// an empty string is the answer expected for what is not found. The temporary folder has to be
// declared before the bundle, which is built from its path.
class DirectoryBundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* lang : {"en", "zh-Hant", "pt_BR"}) {
      std::string folder = dir.file(std::string(lang) + ".lproj");
      ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
      testsupport::writeFile(folder + "/Localizable.strings", lang);
    }
  }
  testsupport::TempDir dir;
  DirectoryBundle bundle{dir.path()};
};

TEST_F(DirectoryBundleTest, FindsTheFileOfTheLocalization) {
  for (const char* lang : {"en", "zh-Hant", "pt_BR"}) {
    EXPECT_EQ(bundle.pathForResource("Localizable", "strings", lang),
              dir.file(std::string(lang) + ".lproj/Localizable.strings"));
  }
  EXPECT_EQ(bundle.pathForResource("Localizable", "strings", "fr"), "");
  EXPECT_EQ(bundle.pathForResource("Other", "strings", "en"), "");
}

TEST_F(DirectoryBundleTest, LanguageCodesThatCouldLeaveTheFolderFindNothing) {
  // A planted file the codes would reach if they became part of the path.
  ASSERT_EQ(mkdir(dir.file("x.lproj").c_str(), 0700), 0);
  testsupport::writeFile(dir.file("x.lproj/Localizable.strings"), "planted");
  for (const char* lang : {"", "../x", "en/../x", "x/", "e n", "en.", ".", "..", "en\n"}) {
    EXPECT_EQ(bundle.pathForResource("Localizable", "strings", lang), "") << lang;
  }
}

TEST_F(DirectoryBundleTest, AFolderOrLinkToNothingIsNoResource) {
  ASSERT_EQ(mkdir(dir.file("de.lproj").c_str(), 0700), 0);
  ASSERT_EQ(mkdir(dir.file("de.lproj/Localizable.strings").c_str(), 0700), 0);
  ASSERT_EQ(mkdir(dir.file("it.lproj").c_str(), 0700), 0);
  // stat follows the link and fails as the target does not exist, while the folder named like a
  // file in "de" passes stat and fails the regular-file test.
  ASSERT_EQ(symlink("/nonexistent", dir.file("it.lproj/Localizable.strings").c_str()), 0);
  EXPECT_EQ(bundle.pathForResource("Localizable", "strings", "de"), "");
  EXPECT_EQ(bundle.pathForResource("Localizable", "strings", "it"), "");
}

TEST(DirectoryBundleFolderTest, TheInstalledFolderWithoutOneBesideTheProgram) {
  EXPECT_EQ(DirectoryBundle::folderFor("no.such.bundle", "/installed"), "/installed");
  // Joined to the program's folder, "../.." would name a folder that exists, but a slash in the
  // identifier is refused and the installed folder is answered.
  EXPECT_EQ(DirectoryBundle::folderFor("../..", "/installed"), "/installed");
}

}  // namespace
