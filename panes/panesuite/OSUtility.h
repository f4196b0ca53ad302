// The OS queries of every PaneSuite class: the user's language as the PPD
// translations and the right-to-left interface files want it, the OS
// version, and the login name.
#pragma once
#include <optional>
#include <string>

namespace panesuite {

class OSUtility {
 public:
  // The user's first preferred language. From 10.12 on the platform adds
  // the region ("fr-FR"), so there its last piece is cut off; a language of
  // one piece then becomes the empty text. Nothing when the platform gives
  // no language.
  static std::optional<std::string> getOSLanguage();
  static int getOSMejorVersion();
  static int getOSMinorVersion();
  static std::string getLoggedInUserName();
};

}  // namespace panesuite
