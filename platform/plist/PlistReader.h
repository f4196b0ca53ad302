// Reading a property-list file into a PlistObject: the interface the
// filters use, so tests can hand them prepared values.
#pragma once
#include <memory>
#include <string>

#include "plist/PlistObject.h"

namespace platform {
namespace plist {

class PlistReader {
 public:
  virtual ~PlistReader() = default;
  // The file's root value, or null when it cannot be read or parsed.
  virtual std::unique_ptr<PlistObject> readFile(const std::string& path) const = 0;
};

// The reader of the installed programs (libplist).
const PlistReader& defaultPlistReader();

}  // namespace plist
}  // namespace platform
