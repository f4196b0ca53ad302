// Property-list files through libplist (XML and binary form).
#pragma once
#include <cstddef>

#include "plist/PlistReader.h"

namespace platform {
namespace plist {

class LibplistReader : public PlistReader {
 public:
  // Files above this size are refused; property lists that come with a
  // model, a pane or a user's presets are a few kilobytes.
  static constexpr size_t kMaxFileSize = 16 * 1024 * 1024;

  values::ValueRef readFile(const std::string& path,
                            Mutability mutability = Mutability::Immutable) const override;
  // Parses bytes already in memory (XML or binary); null when they are no
  // property list.
  values::ValueRef parse(const std::string& bytes,
                         Mutability mutability = Mutability::Immutable) const;
};

}  // namespace plist
}  // namespace platform
