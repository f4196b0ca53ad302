// The mono panes' values on their way to the printer: panehost works both
// pane bundles on the sample T9 PPD as a user would (accounting with a user
// and a section name, secure print with its password), and the job options
// it gives reach pjlwrapfilter after CUPS's pstops, by hand and under a
// private cupsd (panehost --print), where they become the PJL header.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/Ghostscript.h"
#include "support/NetNamespace.h"
#include "support/PrivateCupsd.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/Text.h"

namespace {

const char kScript[] = MONO_PANES_SCRIPTS "/accounting-and-secure-print.script";

// The header lines the panes' values must give, in this order.
const std::vector<std::string> kPaneLines = {"@PJL SET QJOBCREDUSERNAME = \"Jrg\"",
                                             "@PJL SET VDPUSERNAME = \"Jrg\"",
                                             "@PJL SET QJOBCREDDEPTID = \"Sales7\"",
                                             "@PJL SET VDPSECTIONNAME = \"Sales7\"",
                                             "@PJL SET HOLD = ON",
                                             "@PJL SET HOLDTYPE = PRIVATE",
                                             "@PJL SET HOLDKEY = \"4711\"",
                                             "@PJL SET QDUPLICATEHELDJOBS = SAVE"};

testsupport::ProcessSpec panehost(std::vector<std::string> extra = {}) {
  testsupport::ProcessSpec spec;
  spec.argv = {PANEHOST, "--ppd", SAMPLE_T9_PPD, "--printer", "t9",
               "--lang", "en",    "--script",    kScript};
  spec.argv.insert(spec.argv.end(), extra.begin(), extra.end());
  spec.argv.push_back(std::string(PANES_BUILD_DIR) + "/Tolvern.plugin");
  spec.argv.push_back(std::string(PANES_BUILD_DIR) + "/Security.plugin");
  spec.env = {{"PATH", "/usr/bin:/bin"},
              {"PANEHOST_TEST_LOGIN", "alice"},
              {"PANEHOST_TEST_FULLNAME", "Alice Example"}};
  return spec;
}

// The PJL lines in front of the PostScript.
std::vector<std::string> pjlHeader(const std::string& data) {
  std::vector<std::string> header;
  for (const std::string& line : testsupport::lines(data)) {
    if (line == "@PJL ENTER LANGUAGE = POSTSCRIPT") return header;
    header.push_back(line);
  }
  return {};
}

void expectPaneLines(const std::string& data) {
  std::vector<std::string> header = pjlHeader(data);
  ASSERT_FALSE(header.empty()) << data.substr(0, 1500);
  EXPECT_EQ(header[0], "\x1b%-12345X@PJL");
  auto at = std::search(header.begin(), header.end(), kPaneLines.begin(), kPaneLines.end());
  std::string all;
  for (const std::string& line : header) all += line + "\n";
  EXPECT_NE(at, header.end()) << all;
  for (const std::string& line : kPaneLines) {
    EXPECT_EQ(std::count(header.begin(), header.end(), line), 1) << line;
  }
  std::string why;
  EXPECT_TRUE(testsupport::rendersInGhostscript(testsupport::stripPjl(data), &why)) << why;
}

TEST(MonoPanes, TheirOptionsBecomeThePjlHeaderAfterPstops) {
  testsupport::ProcessResult dialog = testsupport::runProcess(panehost());
  ASSERT_EQ(dialog.exitCode, 0) << dialog.out << dialog.err;
  const std::string prefix = "OPTIONS ";
  size_t at = dialog.out.find("PRINT yes\n" + prefix);
  ASSERT_NE(at, std::string::npos) << dialog.out;
  std::string options = dialog.out.substr(at + 10 + prefix.size());
  options = options.substr(0, options.find('\n'));

  testsupport::TempDir dir;
  auto env = testsupport::filterEnv(dir.path(), {{"PPD", SAMPLE_T9_PPD}});
  testsupport::ProcessSpec pstops;
  pstops.argv = {PSTOPS, "7", "alice", "Payroll", "1", options, SAMPLE_JOB};
  pstops.env = env;
  testsupport::ProcessResult laidOut = testsupport::runProcess(pstops);
  ASSERT_EQ(laidOut.exitCode, 0) << laidOut.err;

  testsupport::ProcessSpec wrap;
  wrap.argv = {PJLWRAPFILTER, "7", "alice", "Payroll", "1", options};
  wrap.env = env;
  wrap.stdinData = laidOut.out;
  testsupport::ProcessResult wrapped = testsupport::runProcess(wrap);
  ASSERT_EQ(wrapped.exitCode, 0) << wrapped.err;
  expectPaneLines(wrapped.out);
  // The password goes to the printer alone: nothing of it on standard error.
  EXPECT_EQ(wrapped.err.find("4711"), std::string::npos) << wrapped.err;
}

TEST(MonoPanes, PanehostPrintsToAT9QueueUnderCupsd) {
  std::string why;
  if (!testsupport::enterPrivateNetNamespace(&why)) GTEST_SKIP() << why;
  if (access("/usr/sbin/cupsd", X_OK) != 0) GTEST_SKIP() << "cupsd is not installed";
  testsupport::TempDir dir;
  testsupport::PrivateCupsd cupsd(dir);
  cupsd.addFilter("pjlwrapfilter", PJLWRAPFILTER);
#if MONO_PANES_SANITIZED
  // libcups's own leak in cupsMarkOptions would fail the sanitized filter.
  cupsd.addFile("lsan.supp", testsupport::readFile(LSAN_SUPPRESSIONS), 0644);
  cupsd.setEnv("LSAN_OPTIONS", "suppressions=" + cupsd.path("lsan.supp"));
#endif
  ASSERT_TRUE(cupsd.start(why)) << why;
  ASSERT_TRUE(cupsd.addFileQueue("t9", SAMPLE_T9_PPD, why)) << why;

  testsupport::ProcessSpec spec = panehost({"--print", SAMPLE_JOB, "--dest", "t9"});
  spec.env["CUPS_SERVER"] = cupsd.server();
  testsupport::ProcessResult r = testsupport::runProcess(spec);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("PRINT yes\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nJOB "), std::string::npos) << r.out;
  ASSERT_TRUE(cupsd.idle("t9")) << cupsd.errorLog();
  std::string log = cupsd.jobLog();
  EXPECT_NE(log.find("/pjlwrapfilter) exited with no errors."), std::string::npos) << log;
  expectPaneLines(cupsd.output("t9"));
}

}  // namespace
