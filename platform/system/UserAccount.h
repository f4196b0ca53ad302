// The user who runs the print dialog: login and full name, home and
// Documents folders, as the platform's user and folder services give them.
// Tests put a made-up user in place of the machine's account.
#pragma once
#include <optional>
#include <string>

namespace platform {
namespace system {

struct UserAccount {
  std::string loginName;
  // The account's full name (the passwd entry's comment up to its first
  // comma); the login name when the entry has none.
  std::string fullName;
  std::string homeFolder;
  std::string documentsFolder;
};

// The running user, or the test's user when one is set.
UserAccount currentUserAccount();

// Seam for tests: every later currentUserAccount() answers this user (none:
// the machine's account again).
void setUserAccountForTesting(std::optional<UserAccount> user);

}  // namespace system
}  // namespace platform
