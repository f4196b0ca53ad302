// The built optprobe as the component that sets up queues starts it: its
// exit status and its standard streams. No USB printer is attached here, so
// a usb URI reaches the real USB host and finds nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Files.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

class OptProbeProgram : public ::testing::Test {
 protected:
  testsupport::ProcessResult run(std::vector<std::string> args) {
    testsupport::ProcessSpec spec;
    spec.argv = {OPTPROBE};
    spec.argv.insert(spec.argv.end(), args.begin(), args.end());
    spec.env = testsupport::filterEnv(dir.path(), {{"OPTPROBE_TEST_STARTLOG", dir.file("startlog")},
                                                   {"OPTPROBE_TEST_LOGDIR", dir.path() + "/"}});
    spec.timeoutSeconds = 30;
    return testsupport::runProcess(spec);
  }

  testsupport::TempDir dir;
};

TEST_F(OptProbeProgram, MissingOrEmptyArgumentExits1WithNoOutput) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"usb://VELDORA/T9?serial=S1"}, {"", T9_TEST_PPD}, {"usb://VELDORA/T9?serial=S1", ""}};
  for (const auto& args : cases) {
    testsupport::ProcessResult r = run(args);
    EXPECT_EQ(r.exitCode, 1) << args.size();
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(OptProbeProgram, UnreadablePPDExitsNonZeroWithAnErrorLine) {
  testsupport::ProcessResult r = run({"usb://VELDORA/T9?serial=S1", dir.file("missing.ppd")});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "ERROR: Unable to open PPD file " + dir.file("missing.ppd") +
                       ": No such file or directory\n");
}

TEST_F(OptProbeProgram, NoAttachedPrinterPrintsThePPDUnchanged) {
  testsupport::ProcessResult r = run({"usb://VELDORA/T9?serial=S1", T9_TEST_PPD});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, testsupport::readFile(T9_TEST_PPD) + "\n");
  EXPECT_EQ(r.err, "");
}

}  // namespace
