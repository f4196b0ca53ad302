// From the Output plug-in's stored values to the printer: authentication
// on, the user name and the user key stored through panekit with the
// encode flag, the host's CUPS option string, and psjobfilter with the
// sample M7 PPD and the M7 job-ticket tables writing the PJL header; the
// key reaches the printer sealed, and opens with the default key.
#include <gtest/gtest.h>

#include <sstream>

#include "PanekitTestSupport.h"
#include "pdehost/OptionString.h"
#include "support/Files.h"
#include "support/Process.h"

namespace {

std::string source(const std::string& relative) {
  return std::string(VELDORA_SOURCE_DIR) + "/" + relative;
}

// The PJL line that starts with prefix, or empty.
std::string line(const std::string& out, const std::string& prefix) {
  std::istringstream in(out);
  std::string l;
  while (std::getline(in, l)) {
    if (l.compare(0, prefix.size(), prefix) == 0) return l;
  }
  return std::string();
}

std::string fromHex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

TEST(OutputEndToEnd, AuthenticationReachesThePjlHeaderWithTheKeySealed) {
  panekittest::Folders folders(source("data/model/%@"));
  panekittest::Session session(source("data/ppd/veldora-tarvix-m7.ppd"), "m7", "Output");
  panekit::VDSession s = session.get();
  ASSERT_EQ(panekit::PDECustomSetJobTicketPPDDict(s, "VDAuthentication", "True"), 0);
  ASSERT_EQ(panekit::MyTicketSetKeyValueArgument(session.ticket(), panekit::kContainerJobTicket,
                                                 "UserName", "alice", 1, s),
            0);
  ASSERT_EQ(panekit::MyTicketSetKeyValueArgument(session.ticket(), panekit::kContainerJobTicket,
                                                 "UserKey", "pw4711", 1, s),
            0);
  std::string options = platform::pdehost::cupsOptionString(*session.ticket());
  EXPECT_EQ(options.find("pw4711"), std::string::npos);

  testsupport::TempDir dir;
  testsupport::ProcessSpec spec;
  spec.argv = {PSJOBFILTER_TESTDRIVER,
               "--system-version-plist",
               dir.file("SystemVersion.plist"),
               "--model-dir-format",
               source("data/model/%@"),
               "--",
               "psjobfilter",
               "7",
               "alice",
               "report",
               "1",
               options,
               source("filters/psjobfilter/testdata/pstops/three-pages-1up.ps")};
  spec.env = {{"PATH", "/usr/bin:/bin"},
              {"TMPDIR", dir.path()},
              {"PPD", source("data/ppd/veldora-tarvix-m7.ppd")}};
  testsupport::ProcessResult r = testsupport::runProcess(spec);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(line(r.out, "@PJL SET USERAUTH"), "@PJL SET USERAUTH = ON");
  EXPECT_EQ(line(r.out, "@PJL SET AUTHUSER"), "@PJL SET AUTHUSER = \"alice\"");
  std::string password = line(r.out, "@PJL SET AUTHPASSWORD = \"");
  ASSERT_FALSE(password.empty()) << r.out.substr(0, 800);
  std::string hex = password.substr(std::string("@PJL SET AUTHPASSWORD = \"").size());
  ASSERT_FALSE(hex.empty());
  hex.pop_back();  // the closing quote
  EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos) << hex;
  EXPECT_EQ(hex.size(), 2u * (12 + 6 + 16));
  EXPECT_EQ(panekit::PDECoreOpenBytes(fromHex(hex), panekit::PDECoreDefaultEncryptionKey()),
            std::string("pw4711"));
  EXPECT_FALSE(panekit::PDECoreOpenBytes(fromHex(hex), "another key"));
}

}  // namespace
