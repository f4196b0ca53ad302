// The "/tmp/startlog" switch and registry, and where the log file goes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "LogSettings.h"
#include "Logger.h"
#include "TraceTestSupport.h"
#include "veldora/InstallPaths.h"

using namespace testsupport;
using tracetest::FdCapture;

namespace {

// Plays whole program starts: runProgram initializes the settings, traces one scope with a
// message, deletes the singleton and returns what reached standard error. Cases prepare the
// marker, run a start, then compare the registry, the log file or the captured output. The inode
// tells a replaced registry from one left alone. The singleton has to go between starts, because a
// second initialize would do nothing.
class LogSettingsTest : public tracetest::TraceTest {
 protected:
  // One traced start of a program, as its main does it.
  std::string runProgram(const std::string& name, const std::string& dir) {
    FdCapture err(dir_);
    LogSettings::initialize(true, name, dir);
    {
      // The inner block ends this scope before the settings are deleted, so its exit line is still
      // written.
      Logger log(name, "main()");
      log.Log("traced");
    }
    LogSettings::deleteInstatnce();
    return err.stop();
  }
  ino_t inode(const std::string& path) {
    struct stat st;
    // lstat looks at the name itself and does not follow a link.
    EXPECT_EQ(lstat(path.c_str(), &st), 0);
    return st.st_ino;
  }
};

TEST_F(LogSettingsTest, WithoutMarkerNothingIsWrittenAnywhere) {
  std::string err = runProgram("devcmdfilter", logDir_);
  EXPECT_EQ(err, "");
  EXPECT_FALSE(fileExists(logDir_ + "devcmdfilter"));
  EXPECT_FALSE(fileExists(startLog_));
}

TEST_F(LogSettingsTest, EmptyRegistryGetsTheProgramsEntryWithoutLineEnd) {
  // An empty file is enough to switch tracing on.
  writeFile(startLog_, "");
  std::string err = runProgram("devcmdfilter", logDir_);
  std::string logPath = logDir_ + "devcmdfilter";
  EXPECT_EQ(err, "devcmdfilter Logfile Path : " + logPath + "\n");
  EXPECT_EQ(readFile(startLog_), "devcmdfilter=" + logPath);
  EXPECT_NE(logText().find("traced\n"), std::string::npos);
}

TEST_F(LogSettingsTest, RegistryIsRewrittenInNameOrderAndThenLeftAlone) {
  // The entries are out of order on purpose; the map sorts by name, which puts devcmdfilter first
  // and renderer last.
  writeFile(startLog_, "renderer=/var/tmp/renderer.log\r\noptprobe=/tmp/optprobe");
  runProgram("devcmdfilter", logDir_);
  std::string expected = "devcmdfilter=" + logDir_ +
                         "devcmdfilter\r\noptprobe=/tmp/optprobe\r\n"
                         "renderer=/var/tmp/renderer.log";
  EXPECT_EQ(readFile(startLog_), expected);

  ino_t before = inode(startLog_);
  runProgram("devcmdfilter", logDir_);
  EXPECT_EQ(readFile(startLog_), expected);
  EXPECT_EQ(inode(startLog_), before) << "second run must not rewrite the registry";
}

TEST_F(LogSettingsTest, ReadingDropsBadLinesAndKeepsTextBetweenTwoEquals) {
  // The blank lines still hold a carriage return after splitting, and the renderer line is cut at
  // its second equals sign.
  writeFile(startLog_, "\r\nno equals here\nrenderer=/a/renderer.log=junk\r\n\r\n");
  runProgram("optprobe", "/tmp/");
  EXPECT_EQ(readFile(startLog_), "optprobe=/tmp/optprobe\r\nrenderer=/a/renderer.log");
}

TEST_F(LogSettingsTest, ExistingEntryStaysEvenWithAnotherPath) {
  // A rewrite would drop the final CR LF, so an equal text already shows that the registry was
  // left as it was.
  std::string registry = "devcmdfilter=/elsewhere/devcmdfilter\r\nzz=1\r\n";
  writeFile(startLog_, registry);
  ino_t before = inode(startLog_);
  runProgram("devcmdfilter", logDir_);
  EXPECT_EQ(readFile(startLog_), registry);
  EXPECT_EQ(inode(startLog_), before);
}

TEST_F(LogSettingsTest, EntryWithEmptyPathIsFilledIn) {
  writeFile(startLog_, "devcmdfilter=\r\n");
  runProgram("devcmdfilter", logDir_);
  EXPECT_EQ(readFile(startLog_), "devcmdfilter=" + logDir_ + "devcmdfilter");
}

TEST_F(LogSettingsTest, LaterEntryOfTheSameNameWins) {
  // Both lines write to the same map key, so the second path replaces the first.
  writeFile(startLog_, "renderer=/one\r\nrenderer=/two");
  runProgram("devcmdfilter", logDir_);
  EXPECT_EQ(readFile(startLog_), "devcmdfilter=" + logDir_ + "devcmdfilter\r\nrenderer=/two");
}

TEST_F(LogSettingsTest, MarkerThatIsALinkIsIgnored) {
  std::string target = dir_.file("target");
  writeFile(target, "renderer=/r");
  ASSERT_EQ(symlink(target.c_str(), startLog_.c_str()), 0);
  std::string err = runProgram("devcmdfilter", logDir_);
  EXPECT_EQ(err, "");
  EXPECT_FALSE(fileExists(logDir_ + "devcmdfilter"));
  // The link's target must not have gained an entry either.
  EXPECT_EQ(readFile(target), "renderer=/r");
}

TEST_F(LogSettingsTest, MarkerThatIsAFolderIsIgnored) {
  ASSERT_EQ(mkdir(startLog_.c_str(), 0700), 0);
  EXPECT_EQ(runProgram("devcmdfilter", logDir_), "");
  EXPECT_FALSE(fileExists(logDir_ + "devcmdfilter"));
}

TEST_F(LogSettingsTest, RewrittenRegistryKeepsReadBitsButNoForeignWrite) {
  struct Case {
    int before;
    int after;
  };
  for (Case c : {Case{0666, 0644}, Case{0600, 0600}, Case{0640, 0640}}) {
    // Removing the file makes the next round start from its own mode instead of the mode the last
    // rewrite left.
    unlink(startLog_.c_str());
    writeFile(startLog_, "", c.before);
    runProgram("devcmdfilter", logDir_);
    struct stat st;
    ASSERT_EQ(lstat(startLog_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, static_cast<mode_t>(c.after)) << std::oct << c.before;
  }
}

TEST_F(LogSettingsTest, UnwritableRegistryIsSkippedAndTracingStaysOn) {
  // The replacement file's name would be too long for the folder.
  startLog_ = dir_.file(std::string(250, 'm'));
  LogSettings::setStartLogPathForTesting(startLog_);
  // A name of 250 characters still fits the usual limit of 255 bytes, so the marker itself can be
  // created.
  writeFile(startLog_, "renderer=/r");
  runProgram("devcmdfilter", logDir_);
  EXPECT_EQ(readFile(startLog_), "renderer=/r");
  EXPECT_NE(logText().find("traced"), std::string::npos);
}

TEST_F(LogSettingsTest, DisabledProgramRegistersButTracesNothing) {
  writeFile(startLog_, "");
  FdCapture err(dir_);
  // The constructor still announces and registers the path when disabled, but skips opening the
  // log file, so none is created.
  LogSettings::initialize(false, "devcmdfilter", logDir_);
  { Logger log("devcmdfilter", "main()"); }
  EXPECT_FALSE(LogSettings::instance()->isLogEnabled());
  EXPECT_EQ(err.stop(), "devcmdfilter Logfile Path : " + logDir_ + "devcmdfilter\n");
  EXPECT_EQ(readFile(startLog_), "devcmdfilter=" + logDir_ + "devcmdfilter");
  EXPECT_FALSE(fileExists(logDir_ + "devcmdfilter"));
}

TEST_F(LogSettingsTest, SecondInitializeChangesNothing) {
  startTracing("devcmdfilter");
  LogSettings* first = LogSettings::instance();
  // A new object would show in the pointer, and changed settings in the path checked below.
  LogSettings::initialize(true, "other", "/nowhere/");
  EXPECT_EQ(LogSettings::instance(), first);
  EXPECT_EQ(first->getLogFilePath(), logDir_ + "devcmdfilter");
  EXPECT_EQ(first->getMaxIndentation(), 100);
  EXPECT_TRUE(first->logTime());
  EXPECT_FALSE(first->logTidPid());
}

TEST_F(LogSettingsTest, CupsTmpDirPathFollowsTmpdir) {
  struct Case {
    const char* tmpdir;  // null: unset
    const char* expected;
  };
  // An empty TMPDIR stays empty: adding a slash would turn it into the root folder.
  for (Case c : {Case{nullptr, "/tmp/"}, Case{"/var/spool/cups/tmp", "/var/spool/cups/tmp/"},
                 Case{"/var/spool/cups/tmp/", "/var/spool/cups/tmp/"}, Case{"", ""}}) {
    if (c.tmpdir)
      setenv("TMPDIR", c.tmpdir, 1);
    else
      unsetenv("TMPDIR");
    EXPECT_EQ(LogSettings::getCUPSTmpDirPath(), c.expected) << (c.tmpdir ? c.tmpdir : "unset");
  }
}

TEST_F(LogSettingsTest, EmptyLogDirectoryMeansTmpdirWithOrWithoutSlash) {
  writeFile(startLog_, "");
  // Both spellings must give a single slash before the log name. The second round finds its name
  // already registered, yet the log path still comes from the arguments alone.
  for (std::string tmp : {dir_.path(), dir_.path() + "/"}) {
    setenv("TMPDIR", tmp.c_str(), 1);
    FdCapture quiet(dir_);
    LogSettings::initialize(true, "renderer.log", "");
    EXPECT_EQ(LogSettings::instance()->getLogFilePath(), dir_.path() + "/renderer.log");
    LogSettings::deleteInstatnce();
  }
}

TEST_F(LogSettingsTest, InstanceIsGoneAfterDelete) {
  EXPECT_EQ(LogSettings::instance(), nullptr);
  startTracing();
  EXPECT_NE(LogSettings::instance(), nullptr);
  LogSettings::deleteInstatnce();
  EXPECT_EQ(LogSettings::instance(), nullptr);
}

TEST(LogSettingsPath, DefaultsToTheInstalledMarker) {
  // An empty path drops any override, so the result does not depend on which tests ran before.
  LogSettings::setStartLogPathForTesting("");
  EXPECT_EQ(LogSettings::getStartLogPath(), veldora::paths::kStartLog);
}

}  // namespace
