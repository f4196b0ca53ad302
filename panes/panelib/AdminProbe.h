// The administrator probe of the mono panes: whether the administrator
// preference file (an install setting, the system path "adminPreferences")
// can be written by the user running the dialog, and one string entry of it.
#pragma once
#include <string>

namespace panelib {

// The preference file's path: the system path "adminPreferences", else the
// installed one.
std::string adminPreferencesPath();

// Whether the file can be opened for writing. A missing file is created for
// the test, exclusively, and removed again; a symbolic link at the path is
// never followed; the file-creation mask is the caller's again afterwards.
bool VDPropertyIsWritable();

// The string under key in the file; false when there is none.
bool VDPropertyGetString(const std::string& key, std::string* value);
// Sets it (the file is written whole, atomically, mode 0644) when the probe
// answers true; whether it was written.
bool VDPropertySetString(const std::string& key, const std::string& value);

}  // namespace panelib
