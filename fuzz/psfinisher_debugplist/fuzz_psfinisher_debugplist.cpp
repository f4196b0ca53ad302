// psfinisher's debug property list, as the trace set-up reads it from the
// temporary folder: the bytes are the list, then the trace is set up and
// written to at every level. Whatever the list names, the debug file stays
// inside the folder.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "DebugLog.h"
#include "support/FuzzFiles.h"

namespace {

std::string gDir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gDir = fuzzsupport::makeFolder("psfinisher-debug-fuzz");
  // The set-up writes its "tmp at" line on every run.
  stderr = fopen("/dev/null", "w");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = gDir + "/run";
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  std::filesystem::create_directories(folder + "/Debug/.DebugPlist");
  fuzzsupport::writeFile(folder + "/Debug/.DebugPlist/qnDebug.plist",
                         std::string(reinterpret_cast<const char*>(data), size));

  psfinisher::debugResetForTests();
  psfinisher::setDebugFolder(folder);
  LogInfo("info %d %s", 1, "x");
  LogError("error %s", "y");
  { LogBraces(); }
  psfinisher::logNote("note");
  psfinisher::debugResetForTests();
  // Nothing is written outside the folder ("../name" included).
  for (const auto& entry : std::filesystem::directory_iterator(gDir)) {
    if (entry.path() != folder) __builtin_trap();
  }
  return 0;
}
