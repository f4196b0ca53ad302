// The secret keys. Each pane adds the keys of its own secrets here.
#include "pdehost/SecretKeys.h"

#include <strings.h>

#include "values/Utf16.h"

namespace platform {
namespace pdehost {
namespace {

const char* const kSecretKeys[] = {
    // The mono series' hold PINs: the secure-print pane's, PaneSuite's.
    "xq.veldora.printers.T9.secureKey",
    "JRHOLDKEY",
    // The colour series' Output plug-in: the hold key, the authentication
    // and account-track keys, the name server's passwords and the
    // administrator's encryption key text.
    "SecureKey",
    "UserKey",
    "SectionKey",
    "NameServerPassword",
    "NameServerProjectPassword",
    "CustomAESKeyInfo",
};

}  // namespace

bool isSecretKey(const std::string& key) {
  std::string last = key.substr(key.rfind('/') + 1);
  // The filters look job options up without regard to case.
  for (const char* secret : kSecretKeys) {
    if (strcasecmp(last.c_str(), secret) == 0) return true;
  }
  return false;
}

std::string maskedValue(const std::string& value) {
  return std::string(values::utf16Length(value), '*');
}

}  // namespace pdehost
}  // namespace platform
