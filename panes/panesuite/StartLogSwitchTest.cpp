// The diagnostics switch at its real place, "/tmp/startlog", in a private
// mount namespace with a /tmp of its own (root only; skipped otherwise):
// the user's own marker starts the log, a link or another user's marker
// starts nothing, a link at the log path is not followed, and after the last
// share standard error is the original again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "LogSettings.h"
#include "LogTestSupport.h"
#include "Logger.h"
#include "PrivateTmp.h"
#include "TempDir.h"
#include "system/Log.h"

namespace panesuite {
namespace {

class StartLogSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!privateTmp_.enter(&why)) GTEST_SKIP() << why;
    home_ = std::make_unique<testsupport::TempDir>();
    original_ = std::make_unique<testing::StderrCatcher>(home_->file("original-stderr"));
    places_ = std::make_unique<testing::SwitchPlaces>(home_->path(), "");
  }
  void TearDown() override {
    places_.reset();
    original_.reset();
    home_.reset();
  }

  // One dialog's life: the first share, a trace line of the panels and one
  // of the printing application, the last share, then a line after it.
  void runDialog() {
    LogSettings::initializeLogger();
    { Logger scope("PDEController", "willShow"); }
    platform::system::logMessage("a line of the printing application");
    LogSettings::deleteInstatnce();
    platform::system::logMessage("a line after the last share");
  }

  testsupport::PrivateTmp privateTmp_;
  std::unique_ptr<testsupport::TempDir> home_;
  std::unique_ptr<testing::StderrCatcher> original_;
  std::unique_ptr<testing::SwitchPlaces> places_;
};

TEST_F(StartLogSwitchTest, TheUsersOwnMarkerStartsTheLog) {
  ASSERT_EQ("/tmp/startlog", startLogMarkerPath());
  places_->createMarker();
  runDialog();
  struct stat st;
  ASSERT_EQ(0, ::lstat(places_->logPath().c_str(), &st));
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(0600u, st.st_mode & 07777);
  std::string log = testsupport::readFile(places_->logPath());
  EXPECT_NE(std::string::npos, log.find("-LogSettings:startLogging\n"));
  EXPECT_NE(std::string::npos, log.find("+ PDEController::willShow\n"));
  EXPECT_NE(std::string::npos, log.find("- PDEController::willShow\n"));
  EXPECT_NE(std::string::npos, log.find("a line of the printing application\n"));
  EXPECT_EQ(std::string::npos, log.find("a line after the last share"));
  std::string before = original_->text();
  EXPECT_NE(std::string::npos, before.find("a line after the last share\n"));
  EXPECT_EQ(std::string::npos, before.find("a line of the printing application"));
  EXPECT_TRUE(original_->holdsStandardError());
  int fd = ::open(home_->file("opened-after").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  EXPECT_NE(STDERR_FILENO, fd);
  ::close(fd);
}

TEST_F(StartLogSwitchTest, ALinkOrAnotherUsersMarkerStartsNothing) {
  struct {
    const char* what;
    void (*plant)();
  } const cases[] = {
      {"a link to root's file",
       [] {
         testsupport::writeFile("/tmp/real-marker", "");
         ASSERT_EQ(0, ::symlink("/tmp/real-marker", "/tmp/startlog"));
       }},
      {"another user's file",
       [] {
         testsupport::writeFile("/tmp/startlog", "");
         ASSERT_EQ(0, ::chown("/tmp/startlog", 65534, 65534));
       }},
  };
  for (const auto& c : cases) {
    ::unlink("/tmp/startlog");
    c.plant();
    runDialog();
    EXPECT_FALSE(testsupport::fileExists(places_->logPath())) << c.what;
    std::string before = original_->text();
    EXPECT_NE(std::string::npos, before.find("Logging not started")) << c.what;
    EXPECT_EQ(std::string::npos, before.find("+ PDEController::willShow")) << c.what;
    EXPECT_NE(std::string::npos, before.find("a line of the printing application")) << c.what;
    EXPECT_TRUE(original_->holdsStandardError()) << c.what;
  }
}

TEST_F(StartLogSwitchTest, ALinkAtTheLogPathIsNotFollowed) {
  places_->createMarker();
  testsupport::writeFile("/tmp/victim", "the victim's own text\n", 0644);
  ASSERT_EQ(0, ::symlink("/tmp/victim", places_->logPath().c_str()));
  runDialog();
  EXPECT_EQ("the victim's own text\n", testsupport::readFile("/tmp/victim"));
  struct stat st;
  ASSERT_EQ(0, ::lstat(places_->logPath().c_str(), &st));
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  // Standard error stayed where it was, so every line is there.
  std::string before = original_->text();
  EXPECT_NE(std::string::npos, before.find("a line of the printing application\n"));
  EXPECT_TRUE(original_->holdsStandardError());
}

}  // namespace
}  // namespace panesuite
