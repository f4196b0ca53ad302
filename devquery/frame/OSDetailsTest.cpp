// OS kind and version from the system name and release.
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <cstdlib>

#include "OSDetails.h"
#include "TraceTestSupport.h"

namespace {

using tracetest::fakeSystem;

// Checks how a system name and release become kind, major and minor. The tests replace the source
// of both strings, or let the real uname answer, then call readCurrentOSDetails and compare its
// outputs. Outputs start at values that differ from the expected ones wherever a missing write has
// to show.
class OSDetailsTest : public tracetest::TraceTest {};

TEST_F(OSDetailsTest, ReadsKindAndVersionFromNameAndRelease) {
  struct Case {
    const char* sysname;
    const char* release;
    SysOSType kind;
    int major;
    int minor;
  };
  // Darwin majors drop by 4: "14.5.0" gives 10 and 5. A minor number counts when a dot follows it,
  // so "13.4" gives 0 but "6.1.0-13-amd64" gives 1. The name match is case-sensitive, and an
  // oversized major stops at the largest int.
  const Case cases[] = {
      {"Darwin", "14.5.0", OS_DARWIN, 10, 5},
      {"Darwin", "11.4.2", OS_DARWIN, 7, 4},
      {"Darwin", "10.8.0", OS_DARWIN, 6, 8},
      {"Darwin", "12", OS_DARWIN, 8, 0},
      {"Darwin", "13.4", OS_DARWIN, 9, 0},
      {"Linux", "6.1.0-13-amd64", OS_UNKNOWN, 6, 1},
      {"darwin", "14.5.0", OS_UNKNOWN, 14, 5},
      {"Linux", "", OS_UNKNOWN, 0, 0},
      {"Linux", "x.y.z", OS_UNKNOWN, 0, 0},
      {"Linux", "99999999999.1.", OS_UNKNOWN, 2147483647, 1},
  };
  for (const Case& c : cases) {
    fakeSystem(c.sysname, c.release);
    SysOSType kind = OS_DARWIN;
    // No row expects -7, so an output left unwritten fails the comparison.
    int major = -7, minor = -7;
    EXPECT_EQ(readCurrentOSDetails(kind, major, minor), 0);
    EXPECT_EQ(kind, c.kind) << c.sysname << " " << c.release;
    EXPECT_EQ(major, c.major) << c.sysname << " " << c.release;
    EXPECT_EQ(minor, c.minor) << c.sysname << " " << c.release;
  }
}

TEST_F(OSDetailsTest, UnreadableSystemNameLeavesTheVersionAlone) {
  setOSDetailsSourceForTesting([](std::string&, std::string&) { return false; });
  SysOSType kind = OS_DARWIN;
  int major = 3, minor = 4;
  EXPECT_EQ(readCurrentOSDetails(kind, major, minor), -1);
  EXPECT_EQ(kind, OS_UNKNOWN);
  EXPECT_EQ(major, 3);
  EXPECT_EQ(minor, 4);
}

TEST_F(OSDetailsTest, ThisLinuxIsNotDarwin) {
  struct utsname names;
  ASSERT_EQ(uname(&names), 0);
  SysOSType kind = OS_DARWIN;
  int major = 0, minor = 0;
  EXPECT_EQ(readCurrentOSDetails(kind, major, minor), 0);
  EXPECT_EQ(kind, OS_UNKNOWN);
  // atoi stops at the first dot, leaving the kernel's major number, which must come back without
  // the Darwin shift.
  EXPECT_EQ(major, std::atoi(names.release));
}

TEST_F(OSDetailsTest, TracesWhatItRead) {
  startTracing();
  fakeSystem("Darwin", "14.5.0");
  SysOSType kind;
  int major = 0, minor = 0;
  readCurrentOSDetails(kind, major, minor);
  std::string log = logText();
  EXPECT_NE(log.find("<+Utility:getCurrentOSDetails+>\n"), std::string::npos) << log;
  // The text has to match byte for byte, including the spelling "Mejor".
  EXPECT_NE(log.find(" Current OS is =Darwin, and Mejor version =10, Minor version =5\n"),
            std::string::npos)
      << log;
}

}  // namespace
