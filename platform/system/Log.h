// The two logs of the panes: the diagnostic log (standard error, where the
// platform's NSLog writes; the host's report on standard output stays clean)
// and the system log (syslog). Tests capture either.
#pragma once
#include <functional>
#include <string>

namespace platform {
namespace system {

// One diagnostic line on standard error.
void logMessage(const std::string& text);

// One line to the system log at a syslog priority (LOG_NOTICE, ...).
void systemLog(int priority, const std::string& text);

// Seams for tests: every line goes to the sink instead (none: the real log).
void setLogSinkForTesting(std::function<void(const std::string&)> sink);
void setSystemLogSinkForTesting(std::function<void(int, const std::string&)> sink);

}  // namespace system
}  // namespace platform
