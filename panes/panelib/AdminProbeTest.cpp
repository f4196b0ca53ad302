// The administrator probe: its answer, nothing left behind, no link
// followed, the file-creation mask kept; its one string entry.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AdminProbe.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "system/SystemPaths.h"
#include "veldora/InstallPaths.h"

namespace {

using namespace panelib;

// Runs the probe against paths in a temporary folder and checks both its answer and the state of
// the disk afterwards. The fixture points the shared "adminPreferences" setting at a file that
// does not exist yet, and usePath moves the setting and the remembered path together, so a test
// can look at the same place the probe used. As the setting outlives a test, TearDown sets it
// again. Tests that need another starting state make the file, folder or link first and only then
// call the probe.
class AdminProbe : public ::testing::Test {
 protected:
  void SetUp() override { usePath(dir.file("xq.veldora.printers.T9.plist")); }
  void TearDown() override { platform::system::setSystemPath("adminPreferences", ""); }
  void usePath(const std::string& p) {
    path = p;
    platform::system::setSystemPath("adminPreferences", path);
  }
  // Uses lstat, not stat, so a symbolic link counts as existing even when its target is missing;
  // the link tests depend on this.
  bool exists(const std::string& p) const {
    struct stat st;
    return lstat(p.c_str(), &st) == 0;
  }

  testsupport::TempDir dir;
  std::string path;
};

TEST_F(AdminProbe, TheInstalledPathIsTheSettingUnlessPointedElsewhere) {
  platform::system::setSystemPath("adminPreferences", "");
  EXPECT_EQ(adminPreferencesPath(), veldora::paths::kAdminPreferences);
  EXPECT_NE(adminPreferencesPath().find("/xq.veldora.printers.T9.plist"), std::string::npos);
  usePath(dir.file("x.plist"));
  EXPECT_EQ(adminPreferencesPath(), dir.file("x.plist"));
}

TEST_F(AdminProbe, AnswersTrueAndLeavesNoFileInAWritableFolder) {
  // The file is missing here, so the probe takes its creating branch: a true answer means the
  // exclusive create worked, and the next check that the new file was unlinked again.
  EXPECT_TRUE(VDPropertyIsWritable());
  EXPECT_FALSE(exists(path));
}

// An existing file is opened without the create flag and nothing is written to it, so its content
// stays; the mode 0600 stays too, because the 0664 given to open counts only for a file being
// created.
TEST_F(AdminProbe, KeepsAnExistingFileAsItWas) {
  testsupport::writeFile(path, "<plist/>", 0600);
  EXPECT_TRUE(VDPropertyIsWritable());
  EXPECT_EQ(testsupport::readFile(path), "<plist/>");
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(AdminProbe, AnswersFalseWhereTheFileCannotBeOpened) {
  // The create fails because the parent folder is missing; only the error EEXIST leads to a second
  // attempt, so the answer is false at once.
  usePath(dir.file("missing-folder/xq.veldora.printers.T9.plist"));
  EXPECT_FALSE(VDPropertyIsWritable());
  EXPECT_FALSE(exists(dir.file("missing-folder")));
  // A folder passes the lstat look, but opening it read-write fails.
  usePath(dir.path());  // a folder
  EXPECT_FALSE(VDPropertyIsWritable());
}

TEST_F(AdminProbe, AnswersFalseForAUserWhoMayNotWriteThere) {
  std::string folder = dir.file("prefs");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  usePath(folder + "/xq.veldora.printers.T9.plist");
  // Permission bits bind an ordinary user, so taking away the write bit is enough; root passes
  // over them and needs the child process below.
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    EXPECT_FALSE(VDPropertyIsWritable());
    chmod(folder.c_str(), 0755);
    return;
  }
  // As root: the probe runs as the unprivileged user nobody, who may write
  // into an open folder but not into root's.
  struct passwd* nobody = getpwnam("nobody");
  if (!nobody) GTEST_SKIP() << "no user nobody";
  // The user nobody has to be able to pass through the temporary folder to reach the two folders
  // inside it.
  dir.openToAll();
  std::string open = dir.file("open");
  ASSERT_EQ(mkdir(open.c_str(), 0777), 0);
  // mkdir cuts its mode by the file-creation mask (0777 under 022 gives 0755), so the full mode is
  // set explicitly.
  ASSERT_EQ(chmod(open.c_str(), 0777), 0);
  // Giving up root cannot be undone in a process, so a child does it and the parent stays able to
  // check the results.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The group goes first: after setuid the process would no longer have the right to change it.
    // Exit code 9 lies outside the answers 0 to 3.
    if (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(9);
    int answers = VDPropertyIsWritable() ? 1 : 0;
    // Changes the setting in the child's memory only. Bit 1 stands for root's folder and bit 2 for
    // the open one, so the expected status 2 means refused in the first and granted in the second.
    platform::system::setSystemPath("adminPreferences", open + "/x.plist");
    answers |= VDPropertyIsWritable() ? 2 : 0;
    // _exit ends the child without running destructors or exit handlers, so it does not clean up
    // the temporary folder the parent still uses.
    _exit(answers);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_FALSE(exists(path));
  EXPECT_FALSE(exists(open + "/x.plist"));
}

TEST_F(AdminProbe, NeverFollowsALinkAtThePath) {
  std::string target = dir.file("target");
  testsupport::writeFile(target, "keep", 0644);
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
  // lstat sees the link itself, so the probe opens without creating, and O_NOFOLLOW makes that
  // open fail.
  EXPECT_FALSE(VDPropertyIsWritable());
  EXPECT_EQ(testsupport::readFile(target), "keep");
  EXPECT_TRUE(exists(path));

  // A dangling link: nothing is created where it points.
  std::string dangling = dir.file("dangling");
  ASSERT_EQ(symlink(dir.file("nowhere").c_str(), dangling.c_str()), 0);
  usePath(dangling);
  EXPECT_FALSE(VDPropertyIsWritable());
  EXPECT_FALSE(exists(dir.file("nowhere")));
  EXPECT_TRUE(exists(dangling));
}

TEST_F(AdminProbe, KeepsTheFileCreationMask) {
  mode_t before = umask(027);
  EXPECT_TRUE(VDPropertyIsWritable());
  testsupport::writeFile(dir.file("other"), "", 0644);
  // The mask can be read only by setting one, so this call puts the old mask back and returns the
  // one the probe left.
  mode_t after = umask(before);
  EXPECT_EQ(after, 027u);
}

TEST_F(AdminProbe, SetsAndGetsOneStringEntry) {
  std::string value;
  EXPECT_FALSE(VDPropertyGetString("Policy", &value));
  // With no file there yet, the entry goes into a new dictionary; the second call reads that file
  // back and adds to it, which is why "Policy" is still found afterwards.
  EXPECT_TRUE(VDPropertySetString("Policy", "Strict"));
  EXPECT_TRUE(VDPropertySetString("Other", "x"));
  EXPECT_TRUE(VDPropertyGetString("Policy", &value));
  EXPECT_EQ(value, "Strict");
  struct stat st;
  ASSERT_EQ(lstat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  usePath(dir.file("missing-folder/x.plist"));
  EXPECT_FALSE(VDPropertySetString("Policy", "Loose"));
}

}  // namespace
