// renderer's system helpers: the OS version, the user's language and its
// strings file, and text conversions.
#pragma once
#include <string>

#include "OSDetails.h"

namespace platform {
namespace bundle {
class ResourceBundle;
}
}  // namespace platform

class Utility {
 public:
  // The OS kind and version by the device-query frame's rule (Darwin major
  // minus 4); 0 on success, -1 when the system name cannot be read.
  static int getCurrentOSDetails(SysOSType& kind, int& major, int& minor);

  // The user's language code from "APPLE_LANG", else "LANG", else "en";
  // always 0.
  static int getCurrentLocaleLang(std::string& lang);
  // The language code is "ar" or "he".
  static bool isCurrentLocaleLangRTL();
  // The path of the strings file localised for `lang` in renderer's
  // resource bundle: 0 when found, else -1 with `path` empty.
  static int getCurrentLocaleResourcePath(const std::string& lang, std::string& path);

  // UTF-16 in the machine's byte order to UTF-8; false, with `text`
  // empty, when the bytes are no such text.
  static bool convertUnicodeStrToUTF8(const char* bytes, unsigned long byteCount,
                                      std::string& text);
  static bool convertUnicodeStrToUTF8(const std::string& bytes, std::string& text);
  // The file's size in bytes; 0 when it cannot be opened.
  static long getFileSize(const std::string& path);

  // The bundle the strings files are looked up in, in place of renderer's
  // own; null restores renderer's own. The bundle is lent.
  static void setResourceBundleForTesting(const platform::bundle::ResourceBundle* bundle);
};
