// The system version: read from the system-version property list once,
// tried again while it cannot be read, and 10.5.0 behaviour when missing.
#include <gtest/gtest.h>

#include "common/SystemVersion.h"
#include "plist/FakePlistReader.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

using platform::plist::FakePlistReader;
using platform::values::Value;

// Points the version source at a real file or at a fake reader, then checks the text, the
// comparison with 10.5.0 and how often the file was read. The source and the kept version belong
// to the process, so each test sets its own source before asking; otherwise it could see the
// version an earlier test left. This helper builds the smallest property list the lookup accepts.
platform::values::ValueRef versionPlist(const char* version) {
  auto root = Value::makeDictionary();
  root->set("ProductVersion", Value::makeString(version));
  return root;
}

TEST(SystemVersion, ReadsProductVersionFromThePropertyList) {
  testsupport::TempDir dir;
  testsupport::writeFile(dir.file("SystemVersion.plist"),
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<plist version=\"1.0\"><dict>\n"
                         "<key>ProductName</key><string>Mac OS X</string>\n"
                         "<key>ProductVersion</key><string>10.4.11</string>\n"
                         "</dict></plist>\n");
  vSetSystemVersionSource(dir.file("SystemVersion.plist"));
  ASSERT_NE(GetSystemVersionStr(), nullptr);
  EXPECT_STREQ(GetSystemVersionStr(), "10.4.11");
  // 10.4.11 is below 10.5.0 in the second component, 4 against 5; the 11 is not reached.
  EXPECT_TRUE(bSystemVersionBelow("10.5.0"));
}

TEST(SystemVersion, MissingVersionCountsAsTenFive) {
  testsupport::TempDir dir;
  vSetSystemVersionSource(dir.file("absent.plist"));
  EXPECT_EQ(GetSystemVersionStr(), nullptr);
  EXPECT_FALSE(bSystemVersionBelow("10.5.0"));
}

TEST(SystemVersion, KeepsTheVersionOnceRead) {
  FakePlistReader fake;
  fake.add("/sv", versionPlist("10.6.8"));
  vSetSystemVersionSource("/sv", &fake);
  EXPECT_STREQ(GetSystemVersionStr(), "10.6.8");
  EXPECT_STREQ(GetSystemVersionStr(), "10.6.8");
  // Two calls but one read: the second is answered from the kept text.
  EXPECT_EQ(fake.reads("/sv"), 1);
  EXPECT_FALSE(bSystemVersionBelow("10.5.0"));
}

TEST(SystemVersion, TriesAgainWhileUnreadable) {
  FakePlistReader fake;
  vSetSystemVersionSource("/sv", &fake);
  EXPECT_EQ(GetSystemVersionStr(), nullptr);
  fake.add("/sv", versionPlist("10.4"));
  EXPECT_STREQ(GetSystemVersionStr(), "10.4");
  // The failed lookup counts as a read too, so one failure and one success make two.
  EXPECT_EQ(fake.reads("/sv"), 2);
}

TEST(SystemVersion, VersionThatIsNoStringIsUnreadable) {
  FakePlistReader fake;
  auto root = Value::makeDictionary();
  // The key is present but holds an integer, which the typed lookup for a string does not return.
  root->set("ProductVersion", Value::makeInteger(10));
  fake.add("/sv", std::move(root));
  vSetSystemVersionSource("/sv", &fake);
  EXPECT_EQ(GetSystemVersionStr(), nullptr);
}

}  // namespace
