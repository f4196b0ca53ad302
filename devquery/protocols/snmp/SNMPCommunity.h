// The read community of the SNMP queries. It is a setting of the package's
// own configuration file: a "Community NAME" line; CUPS's snmp.conf is not
// read, as Debian's would change the default.
#pragma once
#include <string>

extern const char* const kDefaultSNMPCommunity;  // "varnok"

// The name of the last Community line of the configuration file; the
// default when the file, the line or its value is missing.
std::string getSNMPCommunity();

// The configuration file read; tests point it into their own folder, and an
// empty path restores the installed one.
void setDevQueryConfPathForTesting(const std::string& path);
std::string getDevQueryConfPath();
