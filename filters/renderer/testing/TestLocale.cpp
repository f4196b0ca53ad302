// Language settings and strings files for renderer's tests.
#include "TestLocale.h"

#include <iconv.h>
#include <sys/stat.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "support/Files.h"

namespace {

// Sets the two language variables for the life of an object and writes strings files in UTF-16.
// Null stands for an unset variable both when setting and when restoring, so one that did not
// exist before is removed again, not left empty.
void put(const char* name, const char* value) {
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

}  // namespace

ScopedLocale::ScopedLocale(const char* appleLang, const char* lang) {
  for (auto [name, saved] : {std::pair{"APPLE_LANG", &apple_}, std::pair{"LANG", &lang_}}) {
    const char* now = std::getenv(name);
    saved->set = now != nullptr;
    // Copied, because the text getenv points to may not outlast the setenv below.
    if (now) saved->value = now;
  }
  put("APPLE_LANG", appleLang);
  put("LANG", lang);
}

ScopedLocale::~ScopedLocale() {
  put("APPLE_LANG", apple_.set ? apple_.value.c_str() : nullptr);
  put("LANG", lang_.set ? lang_.value.c_str() : nullptr);
}

std::string utf16Bytes(const std::string& utf8) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  iconv_t converter = iconv_open("UTF-16BE", "UTF-8");
#else
  iconv_t converter = iconv_open("UTF-16LE", "UTF-8");
#endif
  // Ample room: "abc" gets 3 * 4 + 4 = 16 bytes and needs 6.
  std::vector<char> in(utf8.begin(), utf8.end()), out(utf8.size() * 4 + 4);
  char* inNext = in.data();
  char* outNext = out.data();
  size_t inLeft = in.size(), outLeft = out.size();
  iconv(converter, &inNext, &inLeft, &outNext, &outLeft);
  iconv_close(converter);
  return std::string(out.data(), out.size() - outLeft);
}

void writeStringsFile(const std::string& folder, const std::string& lang, const std::string& utf8) {
  std::string lproj = folder + "/" + lang + ".lproj";
  // A folder left by an earlier call is simply used again.
  mkdir(lproj.c_str(), 0700);
  testsupport::writeFile(lproj + "/Localizable.strings", utf16Bytes(utf8));
}
