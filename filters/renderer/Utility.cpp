// renderer's system helpers.
#include "Utility.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "Logger.h"
#include "bundle/DirectoryBundle.h"
#include "veldora/InstallPaths.h"

namespace {

// Answers questions about the system renderer runs on: its language, the strings file for a
// language, UTF-16 text and file sizes. getCurrentLocaleLang turns the environment into the kind
// of code getCurrentLocaleResourcePath takes. That lookup goes through rendererBundle, where a
// lent test bundle comes before the bundle built on first use.
const platform::bundle::ResourceBundle* gTestBundle = nullptr;

// The bundle "xq.quenby.renderer": the folder of that name beside the
// program in a build tree, else the installed resource folder.
const platform::bundle::ResourceBundle& rendererBundle() {
  // Looked at on each call, ahead of the static, so a test bundle can be set or taken away even
  // after renderer's own has been built.
  if (gTestBundle) return *gTestBundle;
  static const platform::bundle::DirectoryBundle bundle(
      platform::bundle::DirectoryBundle::folderFor("xq.quenby.renderer",
                                                   veldora::paths::kRendererResources));
  return bundle;
}

// Without the separator find gives npos, and the whole text comes back.
std::string cutAt(const std::string& text, char separator) {
  return text.substr(0, text.find(separator));
}

const char* machineUtf16() {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return "UTF-16BE";
#else
  return "UTF-16LE";
#endif
}

}  // namespace

int Utility::getCurrentOSDetails(SysOSType& kind, int& major, int& minor) {
  return readCurrentOSDetails(kind, major, minor);
}

int Utility::getCurrentLocaleLang(std::string& lang) {
  Logger log("Utility", "getCurrentLocaleLang");
  std::string taken = "en";
  const char* apple = std::getenv("APPLE_LANG");
  const char* posix = std::getenv("LANG");
  if (apple || posix) {
    // A variable that is set but empty counts: an empty APPLE_LANG hides LANG and leads to the
    // empty answer below.
    taken = apple ? apple : posix;
    log.Log("Environment Var LANG =%s", taken.c_str());
  }
  if (taken.empty()) {
    lang.clear();
    return 0;
  }
  // The encoding goes first so that "zh_TW.UTF-8" can match "zh_TW".
  std::string region = cutAt(taken, '.');
  log.Log("Language region detected =%s", region.c_str());
  if (region == "zh_TW") {
    region = "zh-Hant";
  } else if (region == "zh_CN") {
    region = "zh-Hans";
  } else if (region == "no") {
    region = "nb";
  }
  // The Chinese script codes hold a hyphen and survive this cut: "zh_TW.UTF-8" ends as "zh-Hant",
  // while "de_DE.UTF-8" ends as "de".
  lang = cutAt(region, '_');
  log.Log("System Language =%s", lang.c_str());
  return 0;
}

bool Utility::isCurrentLocaleLangRTL() {
  std::string lang;
  getCurrentLocaleLang(lang);
  return lang == "ar" || lang == "he";
}

int Utility::getCurrentLocaleResourcePath(const std::string& lang, std::string& path) {
  Logger log("Utility", "getCurrentLocaleResourcePath");
  log.Log("Current Lang = %s", lang.c_str());
  path.clear();
  // The bundle finds nothing for a code that could leave its folder.
  std::string found = rendererBundle().pathForResource("Localizable", "strings", lang);
  if (found.empty()) return -1;
  log.Log("Bundle is found in system.....");
  log.Log("Resource Path = %s", found.c_str());
  path = found;
  log.Log("Resource Path Returning =%s", path.c_str());
  return 0;
}

bool Utility::convertUnicodeStrToUTF8(const char* bytes, unsigned long byteCount,
                                      std::string& text) {
  Logger log("Utility", "convertUnicodeStrToUTF8");
  text.clear();
  if (byteCount == 0) return true;
  if (!bytes) return false;
  iconv_t converter = iconv_open("UTF-8", machineUtf16());
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  // A unit gives at most 3 bytes, a pair of units 4.
  std::vector<char> out(byteCount / 2 * 3 + 4);
  char* in = const_cast<char*>(bytes);
  size_t inLeft = byteCount;
  char* outNext = out.data();
  size_t outLeft = out.size();
  // A lone surrogate or an odd last byte makes iconv return -1; what was converted up to there is
  // dropped and text stays empty.
  bool ok =
      iconv(converter, &in, &inLeft, &outNext, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
  iconv_close(converter);
  if (!ok) return false;
  text.assign(out.data(), out.size() - outLeft);
  log.Log("UTF8 Converted text = %s", text.c_str());
  return true;
}

bool Utility::convertUnicodeStrToUTF8(const std::string& bytes, std::string& text) {
  return convertUnicodeStrToUTF8(bytes.data(), bytes.size(), text);
}

long Utility::getFileSize(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return 0;
  struct stat st;
  // Taken from the open descriptor, so type and size belong to the same file; a folder or device
  // counts as 0.
  long size = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? static_cast<long>(st.st_size) : 0;
  close(fd);
  return size;
}

void Utility::setResourceBundleForTesting(const platform::bundle::ResourceBundle* bundle) {
  gTestBundle = bundle;
}
