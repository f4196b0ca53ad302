// The effective user's entry of the user database.
#include "UserAccount.h"

#include <pwd.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace {

// Fetches the effective user's login and full-name field with getpwuid_r, unless a replacement
// function kept in a function-local static answers first.
std::function<bool(UserAccount&)>& testSource() {
  static std::function<bool(UserAccount&)> source;
  return source;
}

}  // namespace

bool effectiveUserAccount(UserAccount& account) {
  account = UserAccount();
  if (testSource()) return testSource()(account);
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf may give -1 for no fixed limit; 16384 bytes then serve.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  struct passwd entry;
  struct passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) {
    return false;
  }
  // The fields point into buffer, so they are copied before it goes.
  account.login = found->pw_name ? found->pw_name : "";
  account.gecos = found->pw_gecos ? found->pw_gecos : "";
  return true;
}

void setUserAccountSourceForTesting(std::function<bool(UserAccount&)> source) {
  testSource() = std::move(source);
}
