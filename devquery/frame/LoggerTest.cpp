// Trace line format, nesting, dumps and where lines go when the log file
// cannot be used.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>
#include <vector>

#include "LogSettings.h"
#include "Logger.h"
#include "TraceTestSupport.h"
#include "support/Text.h"

using namespace testsupport;
using tracetest::FdCapture;

namespace {

const std::string kStamp = R"(\[[0-2][0-9]:[0-5][0-9]:[0-6][0-9]:[0-9]{3}\])";

using testsupport::lines;

// The line without its time stamp, after checking the stamp's form.
std::string body(const std::string& line) {
  std::smatch m;
  EXPECT_TRUE(std::regex_search(line, m, std::regex("^" + kStamp))) << line;
  return m.empty() ? line : line.substr(static_cast<size_t>(m.length(0)));
}

class LoggerTest : public tracetest::TraceTest {};

TEST_F(LoggerTest, ScopeLinesStandAtTheirDepthAndMessagesOneDeeper) {
  startTracing();
  {
    Logger log("devcmdfilter", "main()...latest one");
    log.Log("Command =%s", "AutoConfigure");
    {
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
  Logger::iIndentation_ = 1;
  std::vector<std::string> got = lines(logText());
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
  Logger::iIndentation_ = 2;
  for (const Case& c : cases) {
    unlink((logDir_ + "devcmdfilter").c_str());
    Logger log("NPAProtocol", "doRequest");
    log.LogData(c.bytes.data(), static_cast<int>(c.bytes.size()));
    std::vector<std::string> got = lines(logText());
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(body(got[1]), "   <+Dumping Data+>");
    EXPECT_EQ(body(got[2]), "   " + c.dump);
    EXPECT_EQ(body(got[3]), "   <-Dumping Data>");
    EXPECT_EQ(Logger::iIndentation_, 3);
  }
}

TEST_F(LoggerTest, LogReturnWritesTheExitLineOnce) {
  startTracing();
  {
    Logger log("optprobe", "main");
    log.LogReturn();
    EXPECT_EQ(Logger::iIndentation_, 0);
  }
  std::vector<std::string> got = lines(logText());
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(body(got[1]), "<-optprobe:main>");
  EXPECT_EQ(Logger::iIndentation_, 0);
}

TEST_F(LoggerTest, ScopesOutsideTheSettingsLifetimeOnlyMoveTheDepth) {
  {
    Logger before("A", "before");
    EXPECT_EQ(Logger::iIndentation_, 1);
    startTracing();
    before.Log("inside");
    LogSettings::deleteInstatnce();
    before.Log("after");
  }
  EXPECT_EQ(Logger::iIndentation_, 0);
  std::vector<std::string> got = lines(logText());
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
  EXPECT_EQ(lines(logText()).size(), 4u);
}

TEST_F(LoggerTest, PlantedLinkAtTheLogPathIsNotFollowed) {
  std::string target = dir_.file("victim");
  writeFile(target, "keep");
  ASSERT_EQ(symlink(target.c_str(), (logDir_ + "devcmdfilter").c_str()), 0);
  startTracing();
  FdCapture err(dir_);
  { Logger log("A", "b"); }
  std::vector<std::string> got = lines(err.stop());
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(body(got[0]), "<+A:b+>");
  EXPECT_EQ(readFile(target), "keep");
}

TEST_F(LoggerTest, LinesGoToStandardErrorWhenTheLogFileCannotBeOpened) {
  startTracing();
  LogSettings::deleteInstatnce();
  writeFile(startLog_, "");
  {
    FdCapture quiet(dir_, 2, "startline");
    LogSettings::initialize(true, "devcmdfilter", logDir_ + "missing/");
  }
  FdCapture err(dir_);
  {
    Logger log("A", "b");
    log.Log("n=%d", 3);
  }
  std::vector<std::string> got = lines(err.stop());
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(body(got[1]), " n=3");
}

}  // namespace
