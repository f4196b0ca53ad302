// The operating-system kind and version as the device-query programs and
// renderer compare against it: on Darwin the major number is the OS X minor
// version (Darwin 14 is OS X 10.10).
#pragma once
#include <functional>
#include <string>

enum SysOSType : int { OS_UNKNOWN = 0, OS_DARWIN = 1 };

// 0 on success; -1 when the system name cannot be read (kind is then
// OS_UNKNOWN and major and minor keep their values).
int readCurrentOSDetails(SysOSType& kind, int& major, int& minor);

// Replaces uname as the source of system name and release; an empty
// function restores uname. Tests reach the Darwin rules through it.
void setOSDetailsSourceForTesting(std::function<bool(std::string& sysname, std::string& release)>);
