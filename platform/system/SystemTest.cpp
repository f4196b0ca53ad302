// The system seams: a test's user, OS version, paths and log sinks replace
// the machine's, and the machine's come back when they are cleared.
#include <gtest/gtest.h>
#include <syslog.h>

#include <vector>

#include "system/Languages.h"
#include "system/Log.h"
#include "system/OSVersion.h"
#include "system/SystemPaths.h"
#include "system/UserAccount.h"

namespace platform {
namespace system {
namespace {

// Exercises the process-wide overrides of user, OS version, languages, paths and log sinks by
// setting a value, reading its effect through the public calls, and clearing it again. What is set
// outlives the test that set it, so each test clears its own values before it ends. Version
// parsing is checked on its own, from a table of release strings.
TEST(UserAccount, TestUserReplacesTheMachinesAccount) {
  UserAccount machine = currentUserAccount();
  EXPECT_FALSE(machine.loginName.empty());
  EXPECT_FALSE(machine.fullName.empty());
  setUserAccountForTesting(UserAccount{"alice", "Alice Liddell", "/h/alice", "/h/alice/Docs"});
  EXPECT_EQ(currentUserAccount().loginName, "alice");
  EXPECT_EQ(currentUserAccount().documentsFolder, "/h/alice/Docs");
  setUserAccountForTesting(std::nullopt);
  EXPECT_EQ(currentUserAccount().loginName, machine.loginName);
}

TEST(OSVersion, ParsesReleaseNumbersAndTakesTheSeam) {
  struct Case {
    const char* release;
    int major, minor, bugfix;
  } cases[] = {{"6.1.0-13-amd64", 6, 1, 0},
               {"10.6.8", 10, 6, 8},
               {"5.10", 5, 10, 0},
               {"x", 0, 0, 0},
               {"", 0, 0, 0},
               {"4.19.99.1", 4, 19, 99}};
  for (const auto& c : cases) {
    OSVersion v;
    parseVersionNumbers(c.release, &v);
    EXPECT_EQ(v.major, c.major) << c.release;
    EXPECT_EQ(v.minor, c.minor) << c.release;
    EXPECT_EQ(v.bugfix, c.bugfix) << c.release;
  }
  // With no override the machine itself answers, so this passes only on Linux.
  EXPECT_EQ(currentOSVersion().systemName, "Linux");
  EXPECT_FALSE(currentOSVersion().isDarwin());
  setOSVersionForTesting(OSVersion{"Darwin", 10, 6, 8});
  EXPECT_TRUE(currentOSVersion().isDarwin());
  EXPECT_EQ(currentOSVersion().minor, 6);
  setOSVersionForTesting(std::nullopt);
  EXPECT_EQ(currentOSVersion().systemName, "Linux");
}

TEST(Languages, AreTheOnesTheHostSetAndNoneBefore) {
  EXPECT_TRUE(preferredLanguages().empty());
  setPreferredLanguages({"he", "en"});
  EXPECT_EQ(preferredLanguages(), (std::vector<std::string>{"he", "en"}));
  setPreferredLanguages({});
  EXPECT_TRUE(preferredLanguages().empty());
}

TEST(SystemPaths, OverrideAndInstalledValue) {
  EXPECT_EQ(systemPath("adminPreferences", "/etc/x.plist"), "/etc/x.plist");
  setSystemPath("adminPreferences", "/tmp/t/x.plist");
  EXPECT_EQ(systemPath("adminPreferences", "/etc/x.plist"), "/tmp/t/x.plist");
  setSystemPath("adminPreferences", "");
  EXPECT_EQ(systemPath("adminPreferences", "/etc/x.plist"), "/etc/x.plist");
}

TEST(Log, SinksCaptureBothLogs) {
  std::vector<std::string> lines;
  std::vector<int> priorities;
  setLogSinkForTesting([&](const std::string& t) { lines.push_back(t); });
  setSystemLogSinkForTesting([&](int p, const std::string& t) {
    priorities.push_back(p);
    lines.push_back(t);
  });
  // The percent signs must arrive unchanged: the message is plain text, not a format string.
  logMessage("a %s %n");
  systemLog(LOG_NOTICE, "[Tray-Mib-Debug] x");
  // The sinks hold references to the local vectors, so they must be gone before the test returns.
  setLogSinkForTesting(nullptr);
  setSystemLogSinkForTesting(nullptr);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "a %s %n");
  EXPECT_EQ(priorities[0], LOG_NOTICE);
}

}  // namespace
}  // namespace system
}  // namespace platform
