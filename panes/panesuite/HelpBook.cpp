// The help book's install setting and its path for a manufacturer.
#include "HelpBook.h"

#include "veldora/InstallPaths.h"

namespace panesuite {
namespace {

// Builds a help book's path by putting the manufacturer's name into a format; while this text is
// empty, the installed format applies.
std::string gFormatForTesting;

bool isPathElement(const std::string& name) {
  // The name becomes part of a path, so one that could change folders is refused; "a..b" is
  // refused too.
  return !name.empty() && name != "." && name.find('/') == std::string::npos &&
         name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

std::string helpBookPathFormat() {
  return gFormatForTesting.empty() ? veldora::paths::kPaneSuiteHelpFormat : gFormatForTesting;
}

void setHelpBookPathFormatForTesting(const std::string& format) {
  gFormatForTesting = format;
}

std::optional<std::string> helpBookPath(const std::optional<std::string>& manufacturer) {
  if (!manufacturer || !isPathElement(*manufacturer)) return std::nullopt;
  std::string format = helpBookPathFormat();
  std::string path;
  size_t pos = 0;
  size_t at;
  // The search runs over the format, not the result, so a "%@" inside the name is not replaced
  // again.
  while ((at = format.find("%@", pos)) != std::string::npos) {
    path += format.substr(pos, at - pos) + *manufacturer;
    pos = at + 2;
  }
  return path + format.substr(pos);
}

}  // namespace panesuite
