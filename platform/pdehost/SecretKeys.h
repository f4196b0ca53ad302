// The host's one list of secret keys (PINs, passwords, hold and
// authentication keys): the report masks their values, one "*" a
// character, unless asked to show them.
#pragma once
#include <string>

namespace platform {
namespace pdehost {

// Whether the key (the last part of a nested key) names a secret, in any
// case.
bool isSecretKey(const std::string& key);

// One "*" per character (UTF-16 unit) of the value.
std::string maskedValue(const std::string& value);

}  // namespace pdehost
}  // namespace platform
