// The scoped trace lines: written only while the switch is on, and named by
// the most recently made Logger.
#include <gtest/gtest.h>

#include "FakeFrameServices.h"
#include "LogTestSupport.h"
#include "Logger.h"
#include "TempDir.h"

namespace panesuite {
namespace {

// Compares the lines that a fake frame collects with the ones each scope should write. The switch
// depends on a marker in a temporary folder: a test either calls switchOn first or leaves the
// marker out. A line is collected only by a fake that exists when the line is written, so the
// order in which a test makes the fake and the Loggers decides what it sees.
class LoggerTest : public ::testing::Test {
 protected:
  void switchOn() {
    places.createMarker();
    LogSettings::initializeLogger();
    ASSERT_TRUE(LogSettings::getInstance()->isLogEnabled());
  }

  // Declared first because the two members below take paths from it, and destroyed last for the
  // same reason.
  testsupport::TempDir dir;
  testing::StderrCatcher original{dir.file("original-stderr")};
  testing::SwitchPlaces places{dir.path(), dir.file("startlog")};
};

TEST_F(LoggerTest, WritesEntryAndExitLinesWhileTheSwitchIsOn) {
  switchOn();
  FakeFrameServices services;
  {
    Logger scope("PDEController", "willShow");
    EXPECT_EQ("PDEController", Logger::file());
    EXPECT_EQ("willShow", Logger::api());
  }
  EXPECT_EQ((std::vector<std::string>{"+ PDEController::willShow", "- PDEController::willShow"}),
            services.lines);
}

TEST_F(LoggerTest, TwoLoggersBothReleaseUnderTheSecondName) {
  switchOn();
  FakeFrameServices services;
  {
    Logger first("+PDEController", "willShow");
    Logger second("-PDEController", "willShow");
  }
  // Both constructors run before either destructor, so the second pair of names is in force for
  // both exits.
  EXPECT_EQ((std::vector<std::string>{"+ +PDEController::willShow", "+ -PDEController::willShow",
                                      "- -PDEController::willShow", "- -PDEController::willShow"}),
            services.lines);
}

TEST_F(LoggerTest, WritesNothingWithoutTheSwitch) {
  FakeFrameServices services;
  { Logger noInstance("A", "b"); }
  LogSettings::initializeLogger();  // no marker: off
  // Drops the lines written so far, so that only the Logger calls below count.
  services.lines.clear();
  {
    Logger off("A", "b");
    off.writeLog("", 1);
  }
  EXPECT_TRUE(services.lines.empty());
}

TEST_F(LoggerTest, OnlyKindsOneAndTwoWriteALine) {
  switchOn();
  // Made before the fake, so its own entry line is not among those compared.
  Logger scope("A", "b");
  FakeFrameServices services;
  for (int kind : {0, 1, 2, 3, -1}) scope.writeLog("ignored", kind);
  EXPECT_EQ((std::vector<std::string>{"+ A::b", "- A::b"}), services.lines);
}

}  // namespace
}  // namespace panesuite
