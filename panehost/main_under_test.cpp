// panehost for the tests: the same program with the user, the OS version and
// fixed system paths taken from variables that only this build reads, so a
// pane test never depends on the machine's account or system:
//   PANEHOST_TEST_LOGIN, PANEHOST_TEST_FULLNAME, PANEHOST_TEST_HOME,
//   PANEHOST_TEST_DOCUMENTS   the user running the dialog;
//   PANEHOST_TEST_OS          "Darwin 10.6.8" (name and version);
//   PANEHOST_TEST_PATH_<name> the fixed path of that name (systemPath).
#include <cstdlib>
#include <cstring>
#include <string>

#include "PanehostMain.h"
#include "system/OSVersion.h"
#include "system/SystemPaths.h"
#include "system/UserAccount.h"

extern char** environ;

int main(int argc, char** argv) {
  using namespace platform::system;
  if (const char* login = std::getenv("PANEHOST_TEST_LOGIN")) {
    UserAccount user;
    user.loginName = login;
    const char* full = std::getenv("PANEHOST_TEST_FULLNAME");
    user.fullName = full ? full : login;
    const char* home = std::getenv("PANEHOST_TEST_HOME");
    user.homeFolder = home ? home : "";
    const char* docs = std::getenv("PANEHOST_TEST_DOCUMENTS");
    user.documentsFolder = docs ? docs : user.homeFolder + "/Documents";
    setUserAccountForTesting(user);
  }
  if (const char* os = std::getenv("PANEHOST_TEST_OS")) {
    std::string text = os;
    OSVersion v;
    v.systemName = text.substr(0, text.find(' '));
    if (text.find(' ') != std::string::npos)
      parseVersionNumbers(text.substr(text.find(' ') + 1), &v);
    setOSVersionForTesting(v);
  }
  const char prefix[] = "PANEHOST_TEST_PATH_";
  for (char** e = environ; e && *e; ++e) {
    if (std::strncmp(*e, prefix, sizeof prefix - 1) != 0) continue;
    std::string entry = *e + sizeof prefix - 1;
    size_t eq = entry.find('=');
    if (eq != std::string::npos) setSystemPath(entry.substr(0, eq), entry.substr(eq + 1));
  }
  return panehost::panehostMain(argc, argv);
}
