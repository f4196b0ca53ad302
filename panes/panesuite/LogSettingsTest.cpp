// The diagnostics switch with the marker and the Documents folder in a
// folder of the test's own: when the marker counts, the shares, the log
// file and what happens to standard error.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FakeFrameServices.h"
#include "LogSettings.h"
#include "LogTestSupport.h"
#include "TempDir.h"
#include "system/Log.h"

namespace panesuite {
namespace {

using testing::StderrCatcher;
using testing::SwitchPlaces;

// Runs the switch against real files and the real descriptor 2. The members depend on their order:
// the folder comes first because the other two lie in it, and on the way out the places give back
// leftover shares, which returns descriptor 2 to the catcher, before the catcher restores the real
// one and the folder goes. Tests that count trace lines make a FakeFrameServices; the others read
// the text from the log file or the catcher's file. The shares and the places are process-wide, so
// a test that makes its own places overrides the fixture's.
class LogSettingsTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  StderrCatcher original{dir.file("original-stderr")};
  SwitchPlaces places{dir.path(), dir.file("startlog")};
};

TEST_F(LogSettingsTest, AMarkerCreatedAfterTheDialogOpenedWaitsForTheLastShare) {
  FakeFrameServices services;
  LogSettings::initializeLogger();
  EXPECT_FALSE(LogSettings::getInstance()->isLogEnabled());
  EXPECT_EQ(1u, services.count("Logging not started"));
  places.createMarker();
  // An instance exists already, so this only raises the count to 2 and the marker is not looked at
  // again.
  LogSettings::initializeLogger();
  EXPECT_FALSE(LogSettings::getInstance()->isLogEnabled());
  EXPECT_FALSE(testsupport::fileExists(places.logPath()));
  LogSettings::deleteInstatnce();
  EXPECT_TRUE(LogSettings::getInstance());
  LogSettings::deleteInstatnce();
  EXPECT_FALSE(LogSettings::getInstance());
  // The count went back to 0 and the instance was dropped, so this share makes a new one, which
  // finds the marker. The fixture gives the share back.
  LogSettings::initializeLogger();
  EXPECT_TRUE(LogSettings::getInstance()->isLogEnabled());
  EXPECT_TRUE(testsupport::fileExists(places.logPath()));
  EXPECT_FALSE(original.holdsStandardError());
}

TEST_F(LogSettingsTest, SharesAreCountedAndTheLastOneEndsTheSwitch) {
  places.createMarker();
  FakeFrameServices services;
  // Three shares but one start: only the first call finds no instance and goes on to startLogging.
  for (int i = 0; i < 3; ++i) LogSettings::initializeLogger();
  EXPECT_EQ(3, LogSettings::refCount());
  EXPECT_EQ(1u, services.count("+LogSettings:startLogging"));
  EXPECT_EQ(1u, services.count("++++The UI Menu log path = [" + places.logPath() + "]++++"));
  EXPECT_EQ(3u, services.count("+LogSettings:initializeLogger"));
  EXPECT_EQ(3u, services.count("-LogSettings:initializeLogger"));
  LogSettings::deleteInstatnce();
  LogSettings::deleteInstatnce();
  // The count is traced after it is lowered, so the two calls wrote 2 and then 1; with one share
  // left the log must still hold descriptor 2.
  EXPECT_EQ(1u, services.count("deleteInstatnce: _refCount [1]"));
  EXPECT_FALSE(original.holdsStandardError());
  LogSettings::deleteInstatnce();
  EXPECT_EQ(1u, services.count("deleteInstatnce: _refCount [0]"));
  EXPECT_EQ(1u, services.count("LogSettings: Closing the logging file ret = 0"));
  EXPECT_EQ(1u, services.count("deleted LogSettingsInstance"));
  EXPECT_FALSE(LogSettings::getInstance());
  EXPECT_EQ(0, LogSettings::refCount());
  EXPECT_TRUE(original.holdsStandardError());
}

TEST_F(LogSettingsTest, OnlyARegularFileOfTheUserOrOfRootCountsAsTheMarker) {
  struct Case {
    const char* what;
    void (*plant)(const std::string& marker, const std::string& folder);
    bool counts;
    bool needsRoot;
  } const cases[] = {
      {"none", [](const std::string&, const std::string&) {}, false, false},
      {"the user's own file",
       [](const std::string& m, const std::string&) { testsupport::writeFile(m, "x"); }, true,
       false},
      {"a link to the user's own file",
       [](const std::string& m, const std::string& f) {
         // The marker is examined with lstat, which sees the link itself and not the regular file
         // behind it.
         testsupport::writeFile(f + "/real", "");
         ASSERT_EQ(0, ::symlink((f + "/real").c_str(), m.c_str()));
       },
       false, false},
      {"a folder", [](const std::string& m, const std::string&) { ::mkdir(m.c_str(), 0755); },
       false, false},
      {"another user's file",
       [](const std::string& m, const std::string&) {
         testsupport::writeFile(m, "");
         // An owner that is neither root nor the user running the test. Giving a file away takes
         // root, hence the needsRoot flag.
         ASSERT_EQ(0, ::chown(m.c_str(), 65534, 65534));
       },
       false, true},
      {"root's file",
       [](const std::string& m, const std::string&) {
         testsupport::writeFile(m, "");
         ASSERT_EQ(0, ::chown(m.c_str(), 0, 0));
       },
       true, true},
  };
  for (const Case& c : cases) {
    if (c.needsRoot && ::geteuid() != 0) continue;
    testsupport::TempDir folder;
    // Replaces the fixture's account and marker path for this pass and clears them when the pass
    // ends.
    SwitchPlaces here(folder.path(), folder.file("startlog"));
    c.plant(here.marker, folder.path());
    FakeFrameServices services;
    LogSettings::initializeLogger();
    EXPECT_EQ(c.counts, LogSettings::getInstance()->isLogEnabled()) << c.what;
    // The log file is created only after the marker was accepted, so a refused marker must leave
    // no file behind.
    EXPECT_EQ(c.counts, testsupport::fileExists(here.logPath())) << c.what;
    EXPECT_EQ(c.counts ? 0u : 1u, services.count("Logging not started")) << c.what;
    LogSettings::deleteInstatnce();
    EXPECT_TRUE(original.holdsStandardError()) << c.what;
  }
}

TEST_F(LogSettingsTest, TheLogFileTakesStandardErrorAndGivesItBack) {
  places.createMarker();
  LogSettings::initializeLogger();
  platform::system::logMessage("a line of the printing application");
  // Goes through stdio, whose stream is flushed before descriptor 2 is switched back, so the line
  // belongs in the log.
  std::fputs("a line of stdio\n", stderr);
  LogSettings::deleteInstatnce();
  platform::system::logMessage("after the last share");

  struct stat st;
  ASSERT_EQ(0, ::stat(places.logPath().c_str(), &st));
  EXPECT_EQ(0600u, st.st_mode & 0777);
  std::string log = testsupport::readFile(places.logPath());
  // Written just after the redirection, so it is in the log, while the line with the log path came
  // before it and is looked for in the original below.
  EXPECT_NE(std::string::npos, log.find("-LogSettings:startLogging\n"));
  EXPECT_NE(std::string::npos, log.find("a line of the printing application\n"));
  EXPECT_NE(std::string::npos, log.find("a line of stdio\n"));
  // The count is traced before the log is stopped, so even the last share's line is in the file.
  EXPECT_NE(std::string::npos, log.find("deleteInstatnce: _refCount [0]\n"));
  EXPECT_EQ(std::string::npos, log.find("after the last share"));
  std::string before = original.text();
  EXPECT_NE(std::string::npos, before.find("++++The UI Menu log path = ["));
  // Traced after descriptor 2 was put back, so it lands in the original.
  EXPECT_NE(std::string::npos, before.find("LogSettings: Closing the logging file ret = 0\n"));
  EXPECT_NE(std::string::npos, before.find("after the last share\n"));
  EXPECT_TRUE(original.holdsStandardError());
  // open takes the lowest free number, so it would return 2 here if the switch had left descriptor
  // 2 closed.
  int fd = ::open(dir.file("opened-later").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  EXPECT_NE(STDERR_FILENO, fd);
  ::close(fd);
}

TEST_F(LogSettingsTest, AnEarlierLogIsAppendedTo) {
  places.createMarker();
  testsupport::writeFile(places.logPath(), "earlier\n", 0600);
  LogSettings::initializeLogger();
  platform::system::logMessage("later");
  LogSettings::deleteInstatnce();
  std::string log = testsupport::readFile(places.logPath());
  // Position 0 shows that the old text was neither cut off nor written over.
  EXPECT_EQ(0u, log.find("earlier\n"));
  EXPECT_NE(std::string::npos, log.find("later\n"));
}

TEST_F(LogSettingsTest, ALogPathThatIsNoRegularFileLeavesStandardErrorAsItWas) {
  struct Case {
    const char* what;
    void (*plant)(const std::string& log, const std::string& folder);
    bool targetStays;  // a link's target: there and unchanged, or never made
  } const cases[] = {
      {"a link",
       [](const std::string& log, const std::string& folder) {
         testsupport::writeFile(folder + "/target", "unchanged\n");
         ASSERT_EQ(0, ::symlink((folder + "/target").c_str(), log.c_str()));
       },
       true},
      {"a dangling link",
       [](const std::string& log, const std::string& folder) {
         // Creating the file through the link would make the target, so the target must still be
         // missing afterwards.
         ASSERT_EQ(0, ::symlink((folder + "/target").c_str(), log.c_str()));
       },
       false},
      {"a folder", [](const std::string& log, const std::string&) { ::mkdir(log.c_str(), 0700); },
       false},
      {"a FIFO", [](const std::string& log, const std::string&) { ::mkfifo(log.c_str(), 0600); },
       false},
  };
  for (const Case& c : cases) {
    testsupport::TempDir folder;
    SwitchPlaces here(folder.path(), folder.file("startlog"));
    here.createMarker();
    c.plant(here.logPath(), folder.path());
    // For the FIFO this must return at once: it has no reader, and a blocking open for writing
    // would wait for one.
    LogSettings::initializeLogger();
    EXPECT_TRUE(original.holdsStandardError()) << c.what;
    // The switch counts as on; its lines go where standard error was.
    EXPECT_TRUE(LogSettings::getInstance()->isLogEnabled()) << c.what;
    platform::system::logMessage(std::string("still here: ") + c.what);
    LogSettings::deleteInstatnce();
    // The caught text grows over all rows, so each message carries its row's name.
    EXPECT_NE(std::string::npos, original.text().find(std::string("still here: ") + c.what));
    std::string target = folder.file("target");
    ASSERT_EQ(c.targetStays, testsupport::fileExists(target)) << c.what;
    if (c.targetStays) {
      EXPECT_EQ("unchanged\n", testsupport::readFile(target));
    }
  }
  // Without a redirection no original descriptor was kept, and stopLogging returns before it
  // writes this line.
  EXPECT_EQ(std::string::npos, original.text().find("LogSettings: Closing the logging file"));
}

TEST_F(LogSettingsTest, WithoutADocumentsFolderNothingIsRedirected) {
  places.createMarker();
  // The last field is the Documents folder. Left empty, it gives an empty log path instead of
  // "/PDEconsole.log" in the root folder, and the redirection stops before it opens anything.
  platform::system::setUserAccountForTesting(platform::system::UserAccount{"alice", "", "", ""});
  LogSettings::initializeLogger();
  EXPECT_TRUE(original.holdsStandardError());
  EXPECT_EQ("", LogSettings::getInstance()->logPath());
}

}  // namespace
}  // namespace panesuite
