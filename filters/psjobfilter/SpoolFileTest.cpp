// Spool files: private, unique, in $TMPDIR, never read through a planted
// link, and gone on every way out, a cancelling signal included.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "psjobfilter/SpoolFile.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

using testsupport::fileExists;

// Sets $TMPDIR for one test and puts the old value back.
class SpoolFile : public ::testing::Test {
 protected:
  // The value is copied because the pointer from getenv may not outlive a later setenv. had_ keeps
  // "unset" apart from "set but empty", which old_ alone could not.
  void SetUp() override {
    const char* old = getenv("TMPDIR");
    had_ = old != nullptr;
    if (old) old_ = old;
  }
  void TearDown() override {
    // Runs after a failed assertion too, so no open descriptor or path reaches the next test
    // through the globals. The files go before dir_ is destroyed.
    vRemoveSpoolFiles();
    if (had_) {
      setenv("TMPDIR", old_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  // Call this before vCreateSpoolFile, which reads $TMPDIR at that moment.
  void useTmp(const std::string& dir) { setenv("TMPDIR", dir.c_str(), 1); }

  testsupport::TempDir dir_;

 private:
  bool had_ = false;
  std::string old_;
};

TEST_F(SpoolFile, CreatesPrivateUniqueFilesInTmpdir) {
  useTmp(dir_.path());
  vCreateSpoolFile();
  ASSERT_GE(giSpoolHandle, 0);
  std::string prefix = dir_.path() + "/pstoMacRud2Spool";
  std::string pid = std::to_string(getpid());
  // rfind from position 0 is a "starts with" test; the unique suffix after the last dot is left
  // unchecked.
  EXPECT_EQ(cpSpoolFileAwithPID.rfind(prefix + "A.tmp." + pid + ".", 0), 0u) << cpSpoolFileAwithPID;
  EXPECT_EQ(cpSpoolFileBwithPID.rfind(prefix + "B.tmp." + pid + ".", 0), 0u) << cpSpoolFileBwithPID;
  for (const std::string& path : {cpSpoolFileAwithPID, cpSpoolFileBwithPID}) {
    struct stat st;
    // lstat, not stat: a link would be reported as a link and fail S_ISREG.
    ASSERT_EQ(lstat(path.c_str(), &st), 0) << path;
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  vWriteSpoolFile("%!PS\n", 5);
  // Writes are buffered, so the content can be compared only after this flush and close.
  vCloseSpoolFile();
  EXPECT_FALSE(bSpoolFileFailed());
  EXPECT_EQ(testsupport::readFile(cpSpoolFileAwithPID), "%!PS\n");
  // Copies, since vRemoveSpoolFiles clears the two globals.
  std::string a = cpSpoolFileAwithPID, b = cpSpoolFileBwithPID;
  vRemoveSpoolFiles();
  EXPECT_FALSE(fileExists(a));
  EXPECT_FALSE(fileExists(b));
  EXPECT_TRUE(cpSpoolFileAwithPID.empty());
}

TEST_F(SpoolFile, MissingTempFolderFailsTheSpool) {
  // The folder is named but never made, so both mkostemp calls fail and the paths are emptied.
  useTmp(dir_.file("absent"));
  vCreateSpoolFile();
  EXPECT_EQ(giSpoolHandle, -1);
  EXPECT_TRUE(bSpoolFileFailed());
  EXPECT_TRUE(cpSpoolFileAwithPID.empty());
}

TEST_F(SpoolFile, ReadingDoesNotFollowALinkPlantedInItsPlace) {
  useTmp(dir_.path());
  vCreateSpoolFile();
  ASSERT_GE(giSpoolHandle, 0);
  vCloseSpoolFile();
  testsupport::writeFile(dir_.file("secret"), "not the job");
  ASSERT_EQ(unlink(cpSpoolFileAwithPID.c_str()), 0);
  // The name the filter remembers now leads to another file.
  ASSERT_EQ(symlink(dir_.file("secret").c_str(), cpSpoolFileAwithPID.c_str()), 0);
  EXPECT_EQ(iOpenSpoolFileForReading(cpSpoolFileAwithPID), -1);
  // This open truncates, so following the link would empty the target; the comparison below shows
  // it untouched.
  EXPECT_EQ(iOpenSpoolFileForWriting(cpSpoolFileAwithPID), -1);
  EXPECT_EQ(testsupport::readFile(dir_.file("secret")), "not the job");
}

TEST_F(SpoolFile, SpoolFileBIsWrittenAnewAndReadBack) {
  useTmp(dir_.path());
  vCreateSpoolFile();
  ASSERT_GE(giSpoolHandle, 0);
  // The longer text comes first: without truncation, 12 of its 19 bytes would remain after the 7
  // of the second.
  for (const char* text : {"first, longer text\n", "second\n"}) {
    int fd = iOpenSpoolFileForWriting(cpSpoolFileBwithPID);
    ASSERT_GE(fd, 0);
    {
      // The writer's scope ends before the file is read back.
      PsWriter out(fd, true);
      out.puts(text);
    }
    EXPECT_EQ(testsupport::readFile(cpSpoolFileBwithPID), text);
  }
  int back = iOpenSpoolFileForReading(cpSpoolFileBwithPID);
  EXPECT_GE(back, 0);
  if (back >= 0) close(back);
}

// Room for the job is reserved in spool A where the file system can, and
// its size stays what is written.
TEST_F(SpoolFile, ReservesRoomForTheJobButKeepsItsSize) {
  useTmp(dir_.path());
  vCreateSpoolFile();
  ASSERT_GE(giSpoolHandle, 0);
  vReserveSpoolFile(4 << 20);
  struct stat st;
  ASSERT_EQ(fstat(giSpoolHandle, &st), 0);
  EXPECT_EQ(st.st_size, 0);
  // Where the folder's file system reserves (ext4, tmpfs), the blocks are there.
  const int probe = open(dir_.file("probe").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(probe, 0);
  // vReserveSpoolFile does not report a refusal, so a second file in the same folder tells whether
  // blocks can be expected. st_blocks counts units of 512 bytes: 4 MiB is 8192 of them.
  if (fallocate(probe, FALLOC_FL_KEEP_SIZE, 0, 4096) == 0) {
    EXPECT_GE(static_cast<int64_t>(st.st_blocks) * 512, int64_t{4} << 20);
  }
  close(probe);
  vWriteSpoolFile("%!PS\n", 5);
  vCloseSpoolFile();
  EXPECT_FALSE(bSpoolFileFailed());
  EXPECT_EQ(testsupport::readFile(cpSpoolFileAwithPID), "%!PS\n");
}

TEST_F(SpoolFile, CancellingSignalRemovesBothFiles) {
  useTmp(dir_.path());
  // A child process, because the handler raises the signal again with its default action, which
  // ends the process. _exit skips the child's copy of the fixture, whose cleanup would touch the
  // parent's folder. Status 3 means no spool file, 4 that the signal was survived.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    vCreateSpoolFile();
    if (giSpoolHandle < 0) _exit(3);
    raise(SIGTERM);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  // The parent never learns the child's file names, so the whole folder must be empty, hidden
  // entries included.
  EXPECT_EQ(system(("test -z \"$(ls -A '" + dir_.path() + "')\"").c_str()), 0);
}

}  // namespace
