// Tests of the intermediate file between the two passes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "IntermediateFile.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

using testsupport::fileExists;

// The tests follow an intermediate file from its creation to each way it can go: with its object,
// by remove, or by SIGTERM. The signal cases run in a forked child, because the signal ends the
// process, and the parent then checks the wait status and that the folder is empty.
TEST(IntermediateFileTest, UniquePrivateFileBesideTheOutputRemovedWithTheObject) {
  testsupport::TempDir dir;
  std::string output = dir.file("out.pdf");
  std::string first, second;
  {
    IntermediateFile a, b;
    ASSERT_TRUE(a.create(output));
    ASSERT_TRUE(b.create(output));
    first = a.path();
    second = b.path();
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind(output + ".tmp.", 0), 0u);
    struct stat st;
    ASSERT_EQ(lstat(first.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  EXPECT_FALSE(fileExists(first));
  EXPECT_FALSE(fileExists(second));
}

// The file is unlinked behind the object's back; remove takes ENOENT as success and still clears
// the path.
TEST(IntermediateFileTest, RemovingAnAlreadyRemovedFileIsNoFailure) {
  testsupport::TempDir dir;
  IntermediateFile file;
  ASSERT_TRUE(file.create(dir.file("out.pdf")));
  unlink(file.path().c_str());
  EXPECT_TRUE(file.remove());
  EXPECT_TRUE(file.path().empty());
}

TEST(IntermediateFileTest, MissingFolderGivesNoFile) {
  testsupport::TempDir dir;
  IntermediateFile file;
  EXPECT_FALSE(file.create(dir.file("missing/out.pdf")));
  EXPECT_TRUE(file.path().empty());
}

// Runs `job` in a child that ends by SIGTERM; the child's alarm ends a
// handler that spins instead.
void expectEndsByTerm(const std::function<void()>& job) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // If the handler never lets the process end, SIGALRM ends it after 5 seconds and the signal
    // number below does not match.
    alarm(5);
    job();
    raise(SIGTERM);
    // Reached only when SIGTERM did not end the child; a normal exit then fails the WIFSIGNALED
    // check.
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

TEST(IntermediateFileTest, CancellingRemovesEveryFileAliveAtOnce) {
  testsupport::TempDir dir;
  std::string output = dir.file("out.pdf");
  expectEndsByTerm([&] {
    // Static, so the files outlive the lambda: locals would be removed by their destructors before
    // SIGTERM is raised, and the handler would go untested.
    static IntermediateFile a, b, c;
    if (!a.create(output) || !b.create(output) || !c.create(output)) _exit(2);
    // Frees the middle slot while two files are still watched, so the handler has to stay
    // installed and skip the gap.
    b.remove();
  });
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(IntermediateFileTest, FilesGoneInAnyOrderLeaveTheDispositionAsItWas) {
  testsupport::TempDir dir;
  std::string output = dir.file("out.pdf");
  {
    IntermediateFile a, b;
    ASSERT_TRUE(a.create(output));
    ASSERT_TRUE(b.create(output));
    a.remove();
  }
  // A null action only queries. The file created first goes first here, and the default
  // disposition must be back once the last one is gone.
  struct sigaction now;
  ASSERT_EQ(sigaction(SIGTERM, nullptr, &now), 0);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
  // A later file still ends a cancelled job.
  expectEndsByTerm([&] {
    static IntermediateFile later;
    if (!later.create(output)) _exit(2);
  });
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(IntermediateFileTest, CancelledJobLeavesNoIntermediate) {
  testsupport::TempDir dir;
  std::string output = dir.file("out.pdf");
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    IntermediateFile file;
    bool created = file.create(output);
    char ok = created ? 'y' : 'n';
    // Tells the parent whether the file was created, since an empty folder alone would also fit a
    // job that never made one.
    if (write(pipeFds[1], &ok, 1) != 1) _exit(2);
    // Raised while the file is in scope; death by signal runs no destructor, so the removal is the
    // handler's work.
    raise(SIGTERM);
    _exit(3);
  }
  char ok = 0;
  ASSERT_EQ(read(pipeFds[0], &ok, 1), 1);
  EXPECT_EQ(ok, 'y');
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  close(pipeFds[0]);
  close(pipeFds[1]);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
