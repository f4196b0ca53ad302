// Fixed paths of the system that the panes read or probe (the administrator
// preference file, the diagnostics marker): each has its installed value,
// and tests point it into their own folder by name.
#pragma once
#include <string>

namespace platform {
namespace system {

// The path registered under name for tests, else the installed one.
std::string systemPath(const std::string& name, const std::string& installed);

// Points a path elsewhere (panehost options, tests); an empty path goes
// back to the installed one.
void setSystemPath(const std::string& name, const std::string& path);

}  // namespace system
}  // namespace platform
