// panehost's option string for a script.
#include "PanehostOptions.h"

#include <gtest/gtest.h>

#include "support/Process.h"

namespace e2e {

// Runs panehost once with the script on standard input and cuts the option string from its output;
// failed checks are recorded without stopping the caller.
std::string panehostOptions(const std::string& panehost, const std::string& bundle,
                            const std::string& ppd, const std::string& home,
                            const std::string& script) {
  testsupport::ProcessSpec spec;
  spec.argv = {panehost, "--ppd", ppd, "--printer", "t9", "--lang", "en", bundle};
  spec.env = {{"PATH", "/usr/bin:/bin"},
              {"PANEHOST_TEST_LOGIN", "alice"},
              {"PANEHOST_TEST_HOME", home},
              {"PANEHOST_TEST_PATH_startlog", home + "/no-startlog"}};
  // The script must end in a newline, or "print" would run on from its last line.
  spec.stdinData = script + "print\noptions\n";
  testsupport::ProcessResult r = testsupport::runProcess(spec);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("PRINT yes\n"), std::string::npos) << r.out;
  const std::string tag = "OPTIONS ";
  size_t at = r.out.find(tag);
  if (at == std::string::npos) return "";
  // With the tag at 10 and the newline at 21, the length is 21 - 10 - 8 = 3; without a newline,
  // substr stops at the end of the output.
  return r.out.substr(at + tag.size(), r.out.find('\n', at) - at - tag.size());
}

}  // namespace e2e
