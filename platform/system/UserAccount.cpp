// The running user from the passwd database (getpwuid), never from the
// environment, which the process may have been given by someone else.
#include "system/UserAccount.h"

#include <pwd.h>
#include <unistd.h>

#include <mutex>
#include <vector>

namespace platform {
namespace system {
namespace {

std::mutex& guard() {
  static std::mutex m;
  return m;
}

std::optional<UserAccount>& testUser() {
  static std::optional<UserAccount> user;
  return user;
}

}  // namespace

UserAccount currentUserAccount() {
  {
    std::lock_guard<std::mutex> lock(guard());
    if (testUser()) return *testUser();
  }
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
  std::lock_guard<std::mutex> lock(guard());
  testUser() = std::move(user);
}

}  // namespace system
}  // namespace platform
