// The community comes from the package's configuration file, "varnok"
// without it, and never shows in the trace.
#include <gtest/gtest.h>

#include "SNMPCommunity.h"
#include "TraceTestSupport.h"
#include "support/Files.h"
#include "veldora/InstallPaths.h"

namespace {

// Points the configuration path at a file in the test's own folder, writes settings into it and
// reads the community back. The override outlives a test, so TearDown clears it before the base
// class cleans up.
class SNMPCommunityTest : public tracetest::TraceTest {
 protected:
  void SetUp() override {
    TraceTest::SetUp();
    conf_ = dir_.file("devquery.conf");
    setDevQueryConfPathForTesting(conf_);
  }
  void TearDown() override {
    setDevQueryConfPathForTesting("");
    TraceTest::TearDown();
  }
  std::string conf_;
};

// The file is never written here, so opening it fails.
TEST_F(SNMPCommunityTest, DefaultWithoutTheFile) {
  EXPECT_EQ(getSNMPCommunity(), "varnok");
}

TEST_F(SNMPCommunityTest, CommunityLineOfTheFile) {
  const std::pair<const char*, const char*> cases[] = {
      {"Community s3cr3t\n", "s3cr3t"},
      {"# settings of the device queries\n\nCommunity   spaced out  \n", "spaced out"},
      {"community lower\n", "lower"},
      {"Community first\nCommunity second\n", "second"},
      {"# Community commented\n", "varnok"},
      {"Timeout 5\n", "varnok"},
      {"Community\n", "varnok"},
      {"", "varnok"},
  };
  // One file is rewritten for each case, which works because nothing is cached between calls.
  // Blanks around a value are dropped and those inside it stay.
  for (const auto& c : cases) {
    testsupport::writeFile(conf_, c.first);
    EXPECT_EQ(getSNMPCommunity(), c.second) << c.first;
  }
}

TEST_F(SNMPCommunityTest, TraceShowsOnlyStars) {
  startTracing();
  testsupport::writeFile(conf_, "Community s3cr3t\n");
  EXPECT_EQ(getSNMPCommunity(), "s3cr3t");
  std::string log = logText();
  // Six stars stand for six letters. Finding them proves that the line was traced, without which
  // the next check would mean nothing.
  EXPECT_NE(log.find("******"), std::string::npos) << log;
  EXPECT_EQ(log.find("s3cr3t"), std::string::npos) << log;
}

TEST_F(SNMPCommunityTest, InstalledPathIsTheInstallSetting) {
  // Removes the override that SetUp has just set.
  setDevQueryConfPathForTesting("");
  EXPECT_EQ(getDevQueryConfPath(), veldora::paths::kDevQueryConf);
}

}  // namespace
