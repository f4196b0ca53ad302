// The OS queries: the language shaped for the OS release, the versions and
// the login name, with their trace lines.
#include <gtest/gtest.h>

#include "FakeFrameServices.h"
#include "OSUtility.h"
#include "system/UserAccount.h"

namespace panesuite {
namespace {

// Checks the language, version and login-name queries against a fake frame that holds the version
// and language and collects the trace lines. One test runs a table of versions and languages, one
// compares the lines of both branches, and one sets the host's user account and takes it back at
// the end.
TEST(OSUtility, TheLanguageLosesItsLastPieceFrom1012On) {
  struct Case {
    int major, minor;
    std::optional<std::string> preferred, expected;
  } const cases[] = {
      {10, 12, "fr-FR", "fr"},
      {10, 13, "zh-Hans-CN", "zh-Hans"},
      {10, 15, "pt-BR", "pt"},
      {10, 12, "fr", ""},  // one piece: the empty text, no translation, not RTL
      {10, 12, std::nullopt, std::nullopt},
      {10, 11, "fr-FR", "fr-FR"},
      {10, 6, "zh-Hans", "zh-Hans"},
      {0, 0, "he", "he"},
      {11, 12, "pt-BR", "pt-BR"},
      {0, 0, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    // A new fake for each row, so no row sees the values of the one before.
    FakeFrameServices os;
    os.major = c.major;
    os.minor = c.minor;
    os.language = c.preferred;
    // Compared as optionals, so the empty text and no language are different answers.
    EXPECT_EQ(c.expected, OSUtility::getOSLanguage())
        << c.major << "." << c.minor << " " << c.preferred.value_or("(none)");
  }
}

TEST(OSUtility, WritesWhichBranchItTookAndTheLanguage) {
  FakeFrameServices os;
  os.major = 10;
  os.minor = 12;
  os.language = "zh-Hant-TW";
  OSUtility::getOSLanguage();
  // The two version lines come first because the branch condition runs those queries before any
  // language line is written.
  EXPECT_EQ(
      (std::vector<std::string>{
          "Current OS Mejor Version is = 10", "Current OS Minor Version is = 12",
          "Current OS is 10.12 or greater...need to modify the language string returned by OS",
          "Current OS Language (before modification) is = zh-Hant-TW",
          "Current OS Language (after modification) is = zh-Hant"}),
      os.lines);
  // Drops the 10.12 lines, so the counts below belong to the 10.9 call alone.
  os.lines.clear();
  os.minor = 9;
  OSUtility::getOSLanguage();
  EXPECT_EQ(1u, os.count("Current OS is 10.11 or earlier...need not modify the language string "
                         "returned by OS"));
  // On 10.9 all three pieces of the language are kept.
  EXPECT_EQ(1u, os.count("Current OS Language is = zh-Hant-TW"));
}

TEST(OSUtility, TheLoginNameIsTheHostsUser) {
  platform::system::setUserAccountForTesting(
      platform::system::UserAccount{"alice", "Alice Liddell", "/h/alice", "/h/alice/Documents"});
  FakeFrameServices os;
  EXPECT_EQ("alice", OSUtility::getLoggedInUserName());
  EXPECT_EQ(1u, os.count("Current logged-in User Name is = alice"));
  // The account is set outside this test's own objects, so it is reset here to keep alice out of
  // later tests.
  platform::system::setUserAccountForTesting(std::nullopt);
}

}  // namespace
}  // namespace panesuite
