// PaneSuite's choices as the print system receives them: panehost drives
// the bundle on a queue's PPD with a script, as a user works the dialog,
// prints and answers the option string.
#pragma once
#include <string>

namespace e2e {

// The OPTIONS line of panehost's run of the script followed by "print" and
// "options" (empty, with a test failure, when the dialog did not print).
// home is the user's home folder.
std::string panehostOptions(const std::string& panehost, const std::string& bundle,
                            const std::string& ppd, const std::string& home,
                            const std::string& script);

}  // namespace e2e
