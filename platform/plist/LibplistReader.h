// Property-list files through libplist (XML and binary form).
#pragma once
#include <cstddef>

#include "plist/PlistReader.h"

namespace platform {
namespace plist {

class LibplistReader : public PlistReader {
 public:
  // Files above this size are refused; property lists that come with a
  // model are a few kilobytes.
  static constexpr size_t kMaxFileSize = 16 * 1024 * 1024;

  std::unique_ptr<PlistObject> readFile(const std::string& path) const override;
  // Parses bytes already in memory; null when they are no property list.
  std::unique_ptr<PlistObject> parse(const std::string& bytes) const;
};

}  // namespace plist
}  // namespace platform
