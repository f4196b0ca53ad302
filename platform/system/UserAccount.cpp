// The running user from the passwd database (getpwuid), never from the
// environment, which the process may have been given by someone else.
#include "system/UserAccount.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "system/Seam.h"

namespace platform {
namespace system {
namespace {

Seam<UserAccount>& testUser() {
  static Seam<UserAccount> seam;
  return seam;
}

}  // namespace

UserAccount currentUserAccount() {
  if (auto test = testUser().get()) return *test;
  UserAccount user;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  struct passwd entry;
  struct passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
    user.loginName = found->pw_name ? found->pw_name : "";
    std::string gecos = found->pw_gecos ? found->pw_gecos : "";
    user.fullName = gecos.substr(0, gecos.find(','));
    user.homeFolder = found->pw_dir ? found->pw_dir : "";
  }
  if (user.fullName.empty()) user.fullName = user.loginName;
  if (!user.homeFolder.empty()) user.documentsFolder = user.homeFolder + "/Documents";
  return user;
}

void setUserAccountForTesting(std::optional<UserAccount> user) {
  testUser().set(std::move(user));
}

}  // namespace system
}  // namespace platform
