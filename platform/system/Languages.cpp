// The preferred languages the host set.
#include "system/Languages.h"

#include "system/Seam.h"

namespace platform {
namespace system {
namespace {

// Holds the host's list in one process-wide seam whose lock guards reads and writes. Callers get a
// copy, so a later set does not change a list they already hold.
Seam<std::vector<std::string>>& languages() {
  static Seam<std::vector<std::string>> seam;
  return seam;
}

}  // namespace

std::vector<std::string> preferredLanguages() {
  std::optional<std::vector<std::string>> set = languages().get();
  return set ? *set : std::vector<std::string>();
}

void setPreferredLanguages(std::vector<std::string> list) {
  if (list.empty()) {
    // Clearing makes the getter answer as it did before any list was set.
    languages().set(std::nullopt);
  } else {
    languages().set(std::move(list));
  }
}

}  // namespace system
}  // namespace platform
