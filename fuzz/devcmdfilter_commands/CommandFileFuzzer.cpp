// Arbitrary command files through devcmdfilter's command loop. The device
// URI names no host, so every request fails at once and nothing is sent;
// the configuration file does not exist. The loop must end, and report
// success exactly when it met no keyword but the three it knows.
#include <strings.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "../common/MemoryFile.h"
#include "DevCmdFilter.h"
#include "Logger.h"
#include "SNMPCommunity.h"

namespace {

void check(bool ok) {
  if (!ok) abort();
}

// Every keyword cupsFileGetConf hands over, read a second time.
bool allKnown(const std::string& path) {
  cups_file_t* file = cupsFileOpen(path.c_str(), "r");
  check(file != nullptr);
  char line[1024];
  char* value = nullptr;
  int number = 0;
  bool known = true;
  while (known && cupsFileGetConf(file, line, sizeof line, &value, &number))
    known = !strcasecmp(line, "ReportLevels") || !strcasecmp(line, "AutoConfigure") ||
            !strcasecmp(line, "PrintSelfTestPage");
  cupsFileClose(file);
  return known;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("DEVICE_URI", "socket://", 1);
  setDevQueryConfPathForTesting("/nonexistent/devquery.conf");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzsupport::MemoryFile commands("fuzz-commands");
  commands.write(std::string(reinterpret_cast<const char*>(data), size));
  cups_file_t* file = cupsFileOpen(commands.path().c_str(), "r");
  check(file != nullptr);
  Logger log("fuzz", "runCommands");
  int lastResult = 7;
  bool ran = runCommands(file, log, lastResult);
  cupsFileClose(file);
  check(lastResult == 7 || lastResult == 0);
  check(ran == allKnown(commands.path()));
  return 0;
}
