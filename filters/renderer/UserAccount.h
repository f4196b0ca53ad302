// The account renderer runs as, from the system's user database. Tests put
// an entry of their own in its place.
#pragma once
#include <functional>
#include <string>

struct UserAccount {
  std::string login;
  std::string gecos;  // the full-name field and what follows it
};

// The entry of the effective user; false when the database has none.
bool effectiveUserAccount(UserAccount& account);

// Answers effectiveUserAccount in place of the user database; an empty
// function restores the database.
void setUserAccountSourceForTesting(std::function<bool(UserAccount&)> source);
