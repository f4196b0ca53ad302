// panekit's property lists: where they are, that product and queue stay
// path elements, that a missing list loads as empty, their modes, a link
// at the path replaced and never followed, the writability test that
// changes nothing, and the model list's sections.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CFUtilities.h"
#include "PKPropertyLists.h"
#include "PanekitTestSupport.h"
#include "support/Files.h"

namespace {

using namespace panekit;
using platform::values::stringFor;

mode_t modeOf(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

bool isLink(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

ValueRef MyPListCreateDictionaryMutableFromPathValue(const std::string& path) {
  return panelib::MyPListCreateDictionaryMutableFromPath(path.c_str());
}

ValueRef listWith(const std::string& key, const std::string& value) {
  ValueRef list = Value::makeDictionary();
  list->set(key, Value::makeString(value));
  return list;
}

TEST(Lists, PathsOfProductAndQueue) {
  panekittest::Folders folders;
  EXPECT_EQ(CreateUserPListPathString("M7", "office"), folders.userList("M7", "office"));
  EXPECT_EQ(CreateAdminPListPathString("M7", "office"), folders.adminList("M7", "office"));
  for (auto bad : {std::pair<const char*, const char*>{"M7", "../office"},
                   {"M7", "a/b"},
                   {"..", "office"},
                   {"", "office"},
                   {"M7", ""},
                   {".hidden", "q"}}) {
    EXPECT_FALSE(CreateUserPListPathString(bad.first, bad.second)) << bad.first << bad.second;
    EXPECT_FALSE(CreateAdminPListPathString(bad.first, bad.second)) << bad.first << bad.second;
  }
}

TEST(Lists, AMissingListLoadsAsEmptyAndTheFirstSaveCreatesIt) {
  panekittest::Folders folders;
  panekittest::Session s(std::string(PANEKIT_TESTDATA) + "/recording.ppd", "rec", "Recording");
  EXPECT_FALSE(CreateUserPListDictionary("R1", "rec"));
  VDDictionaryRef user = CreateUserPlistVDDictionaryArgument(s.get());
  ASSERT_TRUE(user);
  EXPECT_EQ(user->count(), 0u);
  user->set("BetaNote", Value::makeString("x"));
  ASSERT_TRUE(WriteUserPlistVDDictionaryArgument(s.get(), *user));
  EXPECT_EQ(modeOf(folders.userList("R1", "rec")), 0600u);
  EXPECT_EQ(modeOf(folders.user() + "/R1"), 0700u);
  VDDictionaryRef again = CreateUserPListDictionary("R1", "rec");
  ASSERT_TRUE(again);
  EXPECT_EQ(stringFor(again.get(), "BetaNote"), "x");
  EXPECT_FALSE(CreateAdminPListDictionaryArgument(s.get()));
  VDDictionaryRef admin = CreateAdminPlistVDDictionary(s.get());
  ASSERT_TRUE(admin);
  EXPECT_EQ(admin->count(), 0u);
}

TEST(Lists, AListThatCannotBeReadIsNotTakenForAnEmptyOne) {
  panekittest::Folders folders;
  panekittest::Session s(std::string(PANEKIT_TESTDATA) + "/recording.ppd", "rec", "Recording");
  panekittest::writeFileMakingFolders(folders.userList("R1", "rec"), "not a property list");
  EXPECT_FALSE(CreateUserPlistVDDictionaryArgument(s.get()));
  EXPECT_FALSE(CreateUserPListDictionary("R1", "rec"));
}

TEST(Lists, EachListHasItsModeAndALinkAtThePathIsReplaced) {
  panekittest::Folders folders;
  const struct {
    std::string path;
    mode_t mode;
  } cases[] = {{folders.userList("M7", "office"), kUserListMode},
               {folders.adminList("M7", "office"), kAdminListMode}};
  for (const auto& c : cases) {
    std::string target = folders.file("elsewhere.plist");
    testsupport::writeFile(target, "keep me");
    ASSERT_TRUE(WriteDictionaryToPlistFile(*listWith("a", "1"), c.path, c.mode));
    EXPECT_EQ(modeOf(c.path), c.mode) << c.path;
    ASSERT_EQ(unlink(c.path.c_str()), 0);
    ASSERT_EQ(symlink(target.c_str(), c.path.c_str()), 0);
    ASSERT_TRUE(WriteVDDictionaryToPlistFile(*listWith("a", "2"), c.path, c.mode));
    EXPECT_FALSE(isLink(c.path)) << c.path;
    EXPECT_EQ(modeOf(c.path), c.mode) << c.path;
    EXPECT_EQ(testsupport::readFile(target), "keep me");
  }
}

TEST(Lists, ALinkAtTheListsPathIsNoList) {
  panekittest::Folders folders;
  panekittest::Session s(std::string(PANEKIT_TESTDATA) + "/recording.ppd", "rec", "Recording");
  std::string target = folders.file("theirs.plist");
  ASSERT_TRUE(WriteDictionaryToPlistFile(*listWith("BetaNote", "theirs"), target, 0600));
  ASSERT_TRUE(WriteDictionaryToPlistFile(*listWith("a", "1"), folders.userList("R1", "rec"),
                                         kUserListMode));
  ASSERT_EQ(unlink(folders.userList("R1", "rec").c_str()), 0);
  ASSERT_EQ(symlink(target.c_str(), folders.userList("R1", "rec").c_str()), 0);
  EXPECT_FALSE(CreateUserPListDictionary("R1", "rec"));
  VDDictionaryRef user = CreateUserPlistVDDictionaryArgument(s.get());
  ASSERT_TRUE(user);
  EXPECT_EQ(user->count(), 0u);
  EXPECT_TRUE(IsUserPListWritable("R1", "rec"));
  ASSERT_TRUE(WriteUserPlistVDDictionaryArgument(s.get(), *user));
  EXPECT_FALSE(isLink(folders.userList("R1", "rec")));
  VDDictionaryRef theirs = MyPListCreateDictionaryMutableFromPathValue(target);
  EXPECT_EQ(stringFor(theirs.get(), "BetaNote"), "theirs");
}

TEST(Lists, AProductFolderThatIsALinkIsNotWrittenThrough) {
  panekittest::Folders folders;
  testsupport::TempDir elsewhere;
  ASSERT_EQ(mkdir(folders.admin().c_str(), 0755), 0);
  ASSERT_EQ(symlink(elsewhere.path().c_str(), (folders.admin() + "/M7").c_str()), 0);
  EXPECT_FALSE(WriteVDDictionaryToPlistFile(*listWith("a", "1"), folders.adminList("M7", "q"),
                                            kAdminListMode));
  EXPECT_FALSE(testsupport::fileExists(elsewhere.file("q.plist")));
  EXPECT_FALSE(IsAdminPListWritable("M7", "q"));
}

TEST(Lists, TheWritabilityTestChangesNothing) {
  panekittest::Folders folders;
  // Missing file, missing folders: writable where it would be made, and
  // nothing is made.
  EXPECT_TRUE(IsAdminPListWritable("M7", "q"));
  EXPECT_FALSE(testsupport::fileExists(folders.admin()));
  ASSERT_TRUE(
      WriteVDDictionaryToPlistFile(*listWith("a", "1"), folders.adminList("M7", "q"), 0644));
  std::string before = testsupport::readFile(folders.adminList("M7", "q"));
  EXPECT_TRUE(IsAdminPListWritable("M7", "q"));
  EXPECT_TRUE(IsAdminPListWritable("M7", "other"));
  EXPECT_EQ(testsupport::readFile(folders.adminList("M7", "q")), before);
  EXPECT_FALSE(testsupport::fileExists(folders.adminList("M7", "other")));
  EXPECT_FALSE(IsAdminPListWritable("M7", "../q"));
}

TEST(Lists, AUserWhoMayNotWriteThereIsToldSo) {
  panekittest::Folders folders;
  ASSERT_TRUE(
      WriteVDDictionaryToPlistFile(*listWith("a", "1"), folders.adminList("M7", "q"), 0644));
  if (geteuid() != 0) {
    ASSERT_EQ(chmod((folders.admin() + "/M7").c_str(), 0555), 0);
    ASSERT_EQ(chmod(folders.adminList("M7", "q").c_str(), 0444), 0);
    EXPECT_FALSE(IsAdminPListWritable("M7", "q"));
    EXPECT_FALSE(IsAdminPListWritable("M7", "new"));
    chmod((folders.admin() + "/M7").c_str(), 0755);
    return;
  }
  // As root: the test runs as the user nobody, for whom the folders are
  // root's own.
  struct passwd* nobody = getpwnam("nobody");
  if (!nobody) GTEST_SKIP() << "no user nobody";
  ASSERT_EQ(chmod(folders.admin().c_str(), 0755), 0);
  ASSERT_EQ(chmod(folders.file("").c_str(), 0755), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(9);
    _exit((IsAdminPListWritable("M7", "q") ? 1 : 0) | (IsAdminPListWritable("M7", "new") ? 2 : 0));
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ModelList, SectionsAndEntries) {
  panekittest::Folders folders(std::string(PANEKIT_TESTDATA) + "/model/%@");
  ValueRef section = MyPListCreateCustomInfoDictionary("R1", "Recording");
  ASSERT_TRUE(section);
  EXPECT_TRUE(section->find("Alpha"));
  EXPECT_FALSE(MyPListCreateCustomInfoDictionary("R1", "Output"));
  EXPECT_FALSE(MyPListCreateCustomInfoDictionary("R9", "Recording"));
  EXPECT_FALSE(MyPListCreateCustomInfoDictionary("../R1", "Recording"));
  panekittest::Session s(std::string(PANEKIT_TESTDATA) + "/recording.ppd", "rec", "Recording");
  ValueRef alpha = MyEntryPListCreateCustomDictionaryArgument(s.get(), "R1", "Alpha");
  ASSERT_TRUE(alpha);
  EXPECT_EQ(stringFor(alpha.get(), "DialogType"), "2M");
}

TEST(ModelList, AFolderWithoutThePlaceholderHoldsTheModelFolders) {
  panekittest::Folders folders(std::string(PANEKIT_TESTDATA) + "/model");
  EXPECT_EQ(PDECoreModelListPath("R1"),
            std::string(PANEKIT_TESTDATA) + "/model/R1/Plist/PaneModel.plist");
  EXPECT_TRUE(MyPListCreateCustomInfoDictionary("R1", "Recording"));
}

}  // namespace
