// The OS queries, through the frame's platform services and the user seam.
#include "OSUtility.h"

#include "FrameServices.h"
#include "TraceLine.h"
#include "system/UserAccount.h"

namespace panesuite {
namespace {

// "zh-Hans-CN" -> "zh-Hans", "fr-FR" -> "fr", "fr" -> "".
std::string withoutLastPiece(const std::string& language) {
  // Only the last dash counts, so a script piece survives: in "zh-Hans-CN" it is at index 7, and
  // the first seven characters are kept.
  size_t dash = language.rfind('-');
  return dash == std::string::npos ? std::string() : language.substr(0, dash);
}

}  // namespace

std::optional<std::string> OSUtility::getOSLanguage() {
  std::optional<std::string> language = frameServices().preferredLanguage();
  // The minor version is asked for, and its line written, only when the major version is 10.
  if (getOSMejorVersion() == 10 && getOSMinorVersion() >= 12) {
    traceLine("Current OS is 10.12 or greater...need to modify the language string returned by OS");
    traceLine("Current OS Language (before modification) is = %@", language);
    // A missing language stays missing and does not turn into the empty text, so a caller can tell
    // the two apart.
    if (language) language = withoutLastPiece(*language);
    traceLine("Current OS Language (after modification) is = %@", language);
    return language;
  }
  traceLine("Current OS is 10.11 or earlier...need not modify the language string returned by OS");
  traceLine("Current OS Language is = %@", language);
  return language;
}

int OSUtility::getOSMejorVersion() {
  int major = frameServices().getOSMejorVersion();
  traceLine("Current OS Mejor Version is = %d", major);
  return major;
}

int OSUtility::getOSMinorVersion() {
  int minor = frameServices().getOSMinorVersion();
  traceLine("Current OS Minor Version is = %d", minor);
  return minor;
}

std::string OSUtility::getLoggedInUserName() {
  // The login name comes from the user account and not from the frame services, so a test sets it
  // through setUserAccountForTesting.
  std::string name = platform::system::currentUserAccount().loginName;
  traceLine("Current logged-in User Name is = %@", name);
  return name;
}

}  // namespace panesuite
