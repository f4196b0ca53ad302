// Texts that a device sends (supply and tray names) reach CUPS report
// lines; cleaned, they can never end the line or break its option syntax.
#pragma once
#include <string>

// Drops control characters (below 0x20 and 0x7F), replaces quotes,
// backslash and comma by a blank, and cuts to 64 bytes without splitting a
// UTF-8 character.
std::string cleanDeviceText(const std::string& text);
