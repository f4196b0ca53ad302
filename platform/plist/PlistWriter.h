// Writing values as property lists through libplist, in XML or binary form.
#pragma once
#include <string>

#include "values/Value.h"

namespace platform {
namespace plist {

enum class Format { Xml, Binary };

// The property-list bytes of the value; false (and *out untouched) for a
// null value or one libplist cannot write.
bool serialize(const values::Value& value, Format format, std::string* out);

// Writes the value to path: a unique file beside it, created with the given
// mode, then renamed over path, so a reader never sees half a file and a
// link at path is replaced, never followed. False on any failure (nothing is
// left behind then).
bool writeFile(const std::string& path, const values::Value& value, Format format, int mode);

}  // namespace plist
}  // namespace platform
