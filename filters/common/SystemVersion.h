// The running system's version, as the system-version property list of the
// installation gives it ("ProductVersion"). Some filter behaviours differ
// below version 10.5.0; a version that cannot be read counts as 10.5.0.
#pragma once
#include <string>

#include "plist/PlistReader.h"

// The version text, read once and kept for the process; null when the file
// or its key cannot be read (then it is tried again on the next call).
const char* GetSystemVersionStr();

// True when the version compares below the given one ("10.5.0"); false
// when it cannot be read.
bool bSystemVersionBelow(const char* version);

// Seam for tests: reads the version from another file (and, when given,
// through another reader) and forgets the kept version.
void vSetSystemVersionSource(const std::string& plistPath,
                             const platform::plist::PlistReader* reader = nullptr);
