// Trace line format, nesting, dumps and where lines go when the log file
// cannot be used.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <regex>
#include <vector>

#include "LogSettings.h"
#include "Logger.h"
#include "TraceTestSupport.h"
#include "support/Text.h"

using namespace testsupport;
using tracetest::FdCapture;

namespace {

// Runs real scopes against a log file in a temporary folder and compares the lines written. The
// helper body checks the time stamp and cuts it off, since its value changes from run to run, so
// comparisons cover indentation and text. Other cases look at the file itself: its mode, its name,
// and whether a file already at the log path was touched. Captures of standard error show the
// start line and the lines that found no log file.
const std::string kStamp = R"(\[[0-2][0-9]:[0-5][0-9]:[0-6][0-9]:[0-9]{3}\])";

using testsupport::lines;

// The line without its time stamp, after checking the stamp's form.
std::string body(const std::string& line) {
  std::smatch m;
  EXPECT_TRUE(std::regex_search(line, m, std::regex("^" + kStamp))) << line;
  // A line without a stamp is returned whole, after the failed check has reported it.
  return m.empty() ? line : line.substr(static_cast<size_t>(m.length(0)));
}

class LoggerTest : public tracetest::TraceTest {};

TEST_F(LoggerTest, ScopeLinesStandAtTheirDepthAndMessagesOneDeeper) {
  startTracing();
  {
    Logger log("devcmdfilter", "main()...latest one");
    log.Log("Command =%s", "AutoConfigure");
    {
      // The outer scope has raised the depth to 1, so this scope's own lines get one blank and its
      // message two.
      Logger inner("PPDParser", "createData");
      inner.Log("Type =%d found in RequestType", 1);
    }
  }
  std::vector<std::string> got = lines(logText());
  std::vector<std::string> want = {"<+devcmdfilter:main()...latest one+>",
                                   " Command =AutoConfigure",
                                   " <+PPDParser:createData+>",
                                   "  Type =1 found in RequestType",
                                   " <-PPDParser:createData>",
                                   "<-devcmdfilter:main()...latest one>"};
  // The comparison below indexes got by the size of want, so a shorter result has to stop the test
  // here.
  ASSERT_EQ(got.size(), want.size()) << logText();
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(body(got[i]), want[i]);
  EXPECT_EQ(logText().back(), '\n');
}

TEST_F(LoggerTest, IndentationIsCappedAtHundredAndNegativeDepthGivesOneBlank) {
  startTracing();
  Logger log("A", "b");
  Logger::iIndentation_ = 150;
  log.Log("deep");
  Logger::iIndentation_ = -3;
  log.Log("shallow");
  // Back to the depth this scope set, so that its destructor returns it to 0.
  Logger::iIndentation_ = 1;
  std::vector<std::string> got = lines(logText());
  // The entry line and two messages; the scope is still open, so there is no exit line yet.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(body(got[1]), std::string(100, ' ') + "deep");
  EXPECT_EQ(body(got[2]), " shallow");
}

TEST_F(LoggerTest, HexDumpListsEveryByteAndKeepsTheDepth) {
  struct Case {
    std::vector<unsigned char> bytes;
    std::string dump;
  };
  const Case cases[] = {
      {{0xA5, 0x00, 0x06}, "<0xa5,0x00,0x06,>dumped 3 bytes"},
      {{0x0A}, "<0x0a,>dumped 1 bytes"},
      {{}, "<>dumped 0 bytes"},
  };
  startTracing();
  // The scope raises this to 3, which gives the three blanks expected below.
  Logger::iIndentation_ = 2;
  for (const Case& c : cases) {
    // Each round starts a new file; the exit line of the previous round's scope was written after
    // its checks.
    unlink((logDir_ + "devcmdfilter").c_str());
    Logger log("NPAProtocol", "doRequest");
    log.LogData(c.bytes.data(), static_cast<int>(c.bytes.size()));
    std::vector<std::string> got = lines(logText());
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(body(got[1]), "   <+Dumping Data+>");
    EXPECT_EQ(body(got[2]), "   " + c.dump);
    EXPECT_EQ(body(got[3]), "   <-Dumping Data>");
    // The dump's own entry and exit lines must leave the depth alone.
    EXPECT_EQ(Logger::iIndentation_, 3);
  }
}

TEST_F(LoggerTest, LogReturnWritesTheExitLineOnce) {
  startTracing();
  {
    Logger log("optprobe", "main");
    log.LogReturn();
    // The depth drops at once; the check after the block shows that the destructor does not lower
    // it again.
    EXPECT_EQ(Logger::iIndentation_, 0);
  }
  std::vector<std::string> got = lines(logText());
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(body(got[1]), "<-optprobe:main>");
  EXPECT_EQ(Logger::iIndentation_, 0);
}

TEST_F(LoggerTest, ScopesOutsideTheSettingsLifetimeOnlyMoveTheDepth) {
  {
    // No settings exist yet, so the entry line is not written, but the depth still rises.
    Logger before("A", "before");
    EXPECT_EQ(Logger::iIndentation_, 1);
    startTracing();
    before.Log("inside");
    LogSettings::deleteInstatnce();
    before.Log("after");
  }
  EXPECT_EQ(Logger::iIndentation_, 0);
  std::vector<std::string> got = lines(logText());
  // Just the message logged while the settings existed; the entry, the later message and the exit
  // all fell outside.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(body(got[0]), " inside");
}

TEST_F(LoggerTest, LongMessageIsWrittenWhole) {
  startTracing();
  std::string big(5000, 'x');
  {
    Logger log("A", "b");
    log.Log("%s|%d", big.c_str(), 7);
  }
  std::vector<std::string> got = lines(logText());
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(body(got[1]), " " + big + "|7");
}

TEST_F(LoggerTest, LogFileIsCreatedPrivateAndAppendedTo) {
  startTracing();
  { Logger log("A", "first"); }
  { Logger log("A", "second"); }
  struct stat st;
  ASSERT_EQ(lstat((logDir_ + "devcmdfilter").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Two scopes with an entry and an exit line each, so the second did not truncate the file.
  EXPECT_EQ(lines(logText()).size(), 4u);
}

// The files of the log folder whose names begin with the log name.
std::vector<std::string> logFiles(const std::string& dir, const std::string& name) {
  std::vector<std::string> found;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (std::string(e->d_name).rfind(name, 0) == 0) found.push_back(dir + e->d_name);
    closedir(d);
  }
  // readdir gives no fixed order.
  std::sort(found.begin(), found.end());
  return found;
}

// What someone else may have left at the log file's name in a shared
// folder. None of it is ever written into: the trace goes to a new file of
// the program's own beside it, and the start line names that file.
TEST_F(LoggerTest, PreparedFileAtTheLogPathIsNeverWrittenInto) {
  struct Case {
    const char* what;
    // Prepares logPath; answers false when this machine cannot (not root).
    std::function<bool(const std::string& logPath, const std::string& other)> prepare;
  };
  const Case cases[] = {
      {"a link to another file",
       [](const std::string& log, const std::string& other) {
         return symlink(other.c_str(), log.c_str()) == 0;
       }},
      {"another user's file that all may write to",
       [](const std::string& log, const std::string&) {
         writeFile(log, "keep", 0666);
         // chmod sets the exact bits, which the umask could have narrowed when the file was
         // created.
         return chmod(log.c_str(), 0666) == 0 && chown(log.c_str(), 65534, 65534) == 0;
       }},
      {"another user's file only its owner may write to",
       [](const std::string& log, const std::string&) {
         writeFile(log, "keep", 0644);
         return chown(log.c_str(), 65534, 65534) == 0;
       }},
      {"an own file that all may write to",
       [](const std::string& log, const std::string&) {
         writeFile(log, "keep", 0666);
         return chmod(log.c_str(), 0666) == 0;
       }},
      {"an own file that the group may write to",
       [](const std::string& log, const std::string&) {
         writeFile(log, "keep", 0620);
         return chmod(log.c_str(), 0620) == 0;
       }},
      {"a second name of another file",
       [](const std::string& log, const std::string& other) {
         // A hard link shares the other file's owner, mode and inode, so with mode 0600 only the
         // link count sets it apart from a plain private file.
         return chmod(other.c_str(), 0600) == 0 && link(other.c_str(), log.c_str()) == 0;
       }},
      {"a folder",
       [](const std::string& log, const std::string&) { return mkdir(log.c_str(), 0700) == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogSettings::deleteInstatnce();
    // A folder for each case, so the one new file counted below cannot come from an earlier case.
    testsupport::TempDir folder;
    const std::string dir = folder.path() + "/";
    const std::string logPath = dir + "devcmdfilter", other = dir + "other";
    writeFile(other, "keep", 0600);
    if (!c.prepare(logPath, other)) {
      // Giving a file to another user needs root.
      if (geteuid() != 0) continue;
      ADD_FAILURE() << "cannot prepare: " << std::strerror(errno);
      continue;
    }
    struct stat before;
    ASSERT_EQ(lstat(logPath.c_str(), &before), 0);
    // Emptied for each case: an entry left by the last one would keep the new path from being
    // registered.
    writeFile(startLog_, "");
    FdCapture err(dir_, 2, "startline");
    LogSettings::initialize(true, "devcmdfilter", dir);
    { Logger log("A", "b"); }
    std::string started = err.stop();

    struct stat after;
    ASSERT_EQ(lstat(logPath.c_str(), &after), 0);
    // The same inode means the file was not replaced, and the same size below that nothing was
    // appended.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(readFile(other), "keep");
    std::vector<std::string> files = logFiles(dir, "devcmdfilter.");
    ASSERT_EQ(files.size(), 1u);
    const std::string fresh = files[0];
    // The seven extra characters are the dot and a six-character suffix.
    EXPECT_EQ(fresh.size(), logPath.size() + 7);
    struct stat own;
    ASSERT_EQ(lstat(fresh.c_str(), &own), 0);
    EXPECT_TRUE(S_ISREG(own.st_mode));
    EXPECT_EQ(own.st_mode & 07777, 0600u);
    EXPECT_EQ(own.st_uid, geteuid());
    // Entry and exit lines share this file, so the path chosen at start was kept and not chosen
    // anew for each line.
    EXPECT_EQ(lines(readFile(fresh)).size(), 2u);
    EXPECT_EQ(started, "devcmdfilter Logfile Path : " + fresh + "\n");
    EXPECT_EQ(LogSettings::instance()->getLogFilePath(), fresh);
    EXPECT_EQ(readFile(startLog_), "devcmdfilter=" + fresh);
    LogSettings::deleteInstatnce();
  }
}

TEST_F(LoggerTest, OwnPrivateLogFileIsAppendedTo) {
  // Mode 0644 is accepted because others may read the file but not write to it.
  for (int mode : {0600, 0644}) {
    unlink((logDir_ + "devcmdfilter").c_str());
    writeFile(logDir_ + "devcmdfilter", "earlier\n", mode);
    chmod((logDir_ + "devcmdfilter").c_str(), static_cast<mode_t>(mode));
    startTracing();
    { Logger log("A", "b"); }
    // The earlier line plus an entry and an exit line.
    EXPECT_EQ(lines(logText()).size(), 3u) << std::oct << mode;
    EXPECT_EQ(logText().rfind("earlier\n", 0), 0u);
    EXPECT_EQ(logFiles(logDir_, "devcmdfilter.").size(), 0u);
    LogSettings::deleteInstatnce();
  }
}

// Device texts (tray, bin and supply names) reach trace lines; a line feed
// in one must not start a line of its own.
TEST_F(LoggerTest, ControlCharactersAreEscapedInEveryKindOfLine) {
  startTracing();
  {
    Logger log("Scope\nPPD: DefaultOptTray5=True", "m\r\n");
    log.Log("Tray name =%s", "Tray 1\nPPD: DefaultOptTray5=True");
    // The explicit length of 13 counts the tab, escape, 0x7f and 0x01 bytes and the single
    // backslash.
    log.Log("%s", std::string("a\tb\x1b[2J\x7f\x01 c\\d", 13).c_str());
  }
  std::vector<std::string> got = lines(logText());
  // Two scope lines and two messages: the line feeds inside the texts added none.
  ASSERT_EQ(got.size(), 4u) << logText();
  EXPECT_EQ(body(got[0]), "<+Scope\\nPPD: DefaultOptTray5=True:m\\r\\n+>");
  EXPECT_EQ(body(got[1]), " Tray name =Tray 1\\nPPD: DefaultOptTray5=True");
  EXPECT_EQ(body(got[2]), " a\\tb\\x1b[2J\\x7f\\x01 c\\\\d");
  EXPECT_EQ(body(got[3]), "<-Scope\\nPPD: DefaultOptTray5=True:m\\r\\n>");
}

TEST_F(LoggerTest, TextOutsideTheControlsIsKeptByteForByte) {
  // The two bytes C3 A4 are one UTF-8 letter and must come through unescaped, as must quotes and
  // the percent sign.
  EXPECT_EQ(Logger::escapeControls("Resttonerbeh\xC3\xA4lter 'x' \"y\" ,;=%"),
            "Resttonerbeh\xC3\xA4lter 'x' \"y\" ,;=%");
  // The length is given because a null byte would otherwise end the text at once.
  EXPECT_EQ(Logger::escapeControls(std::string("\0\n", 2)), "\\x00\\n");
  EXPECT_EQ(Logger::escapeControls(""), "");
}

TEST_F(LoggerTest, LinesGoToStandardErrorWhenTheLogFileCannotBeOpened) {
  startTracing();
  LogSettings::deleteInstatnce();
  writeFile(startLog_, "");
  {
    // Takes the start line away, so the capture below holds trace lines alone.
    FdCapture quiet(dir_, 2, "startline");
    // The folder does not exist, so neither the named file nor a new one beside it can be created.
    LogSettings::initialize(true, "devcmdfilter", logDir_ + "missing/");
  }
  FdCapture err(dir_);
  {
    Logger log("A", "b");
    log.Log("n=%d", 3);
    log.Log("name=%s", "Toner\nPPD: DefaultOptX=True\nATTR: marker-levels=1");
  }
  std::vector<std::string> got = lines(err.stop());
  // The entry line, two messages and the exit line; the line feeds in the name must not add a
  // "PPD: " or "ATTR: " line.
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(body(got[1]), " n=3");
  EXPECT_EQ(body(got[2]), " name=Toner\\nPPD: DefaultOptX=True\\nATTR: marker-levels=1");
}

// The start line names the log file as the trace lines would.
TEST_F(LoggerTest, StartLineEscapesTheLogPath) {
  writeFile(startLog_, "");
  FdCapture err(dir_);
  // This folder does not exist either, so the path stays as given and its line feed shows up
  // escaped in the start line.
  LogSettings::initialize(true, "devcmdfilter", logDir_ + "no\nPPD: x/");
  EXPECT_EQ(err.stop(), "devcmdfilter Logfile Path : " + logDir_ + "no\\nPPD: x/devcmdfilter\n");
}

}  // namespace
