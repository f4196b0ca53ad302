// A localized strings table ("<lang>.lproj/<table>.strings"): lines of
// "key" = "text"; with C comments, in UTF-8 or UTF-16 (either byte order,
// by its byte-order mark).
#pragma once
#include <map>
#include <string>

namespace platform {
namespace bundle {

// The table's entries; false (and what was read so far) for malformed text.
bool parseStringsTable(const std::string& bytes, std::map<std::string, std::string>* out);

}  // namespace bundle
}  // namespace platform
