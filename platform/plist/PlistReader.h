// Reading a property-list file into the value model: the interface the
// filters and the panes read through, so tests can hand them prepared values.
#pragma once
#include <string>

#include "values/Value.h"

namespace platform {
namespace plist {

// Whether the containers of a read tree may be changed afterwards.
enum class Mutability { Immutable, MutableContainers };

class PlistReader {
 public:
  virtual ~PlistReader() = default;
  // The file's root value, or null when it cannot be read or parsed.
  virtual values::ValueRef readFile(const std::string& path,
                                    Mutability mutability = Mutability::Immutable) const = 0;
};

// The reader of the installed programs (libplist).
const PlistReader& defaultPlistReader();

}  // namespace plist
}  // namespace platform
