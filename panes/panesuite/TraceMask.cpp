// The masking of secret values in trace lines.
#include "TraceMask.h"

#include "pdehost/SecretKeys.h"

namespace panesuite {

std::string replaceWithAsterisk(const std::optional<std::string>& text) {
  return text ? platform::pdehost::maskedValue(*text) : std::string();
}

std::optional<std::string> traceValue(const std::string& key,
                                      const std::optional<std::string>& value) {
  if (!value || !platform::pdehost::isSecretKey(key)) return value;
  return replaceWithAsterisk(value);
}

}  // namespace panesuite
