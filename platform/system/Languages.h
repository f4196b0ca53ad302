// The user's preferred languages in the platform's form ("fr", "zh-Hans",
// "pt-BR"), the one the dialog shows first. A Linux desktop has no such
// list for a program to ask, so the print dialog's host sets it when it
// opens the dialog (from its language option, else from LANG); the panes ask
// it where they would ask the platform for the user's languages.
#pragma once
#include <string>
#include <vector>

namespace platform {
namespace system {

// The languages the host set; empty before it set any.
std::vector<std::string> preferredLanguages();

// The host's call (and the tests'): an empty list clears it.
void setPreferredLanguages(std::vector<std::string> languages);

}  // namespace system
}  // namespace platform
