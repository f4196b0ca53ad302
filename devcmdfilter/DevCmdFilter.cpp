// The command filter's entry and its request driver. The driver creates
// every object of a request through the factories and deletes them all
// before it returns, so two command lines never share device state.
#include "DevCmdFilter.h"

#include <cups/file.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "IWriter.h"
#include "LogSettings.h"
#include "Logger.h"
#include "OSDetails.h"
#include "Protocol.h"
#include "ProtocolFactory.h"
#include "RequestDriver.h"
#include "URLResolver.h"
#include "UriMasking.h"
#include "Utility.h"
#include "WriterFactory.h"

namespace {

// Bounds one configuration line, keyword and value together, since cupsFileGetConf splits both
// inside this buffer.
constexpr int kLineSize = 1024;

void writeEndOfJob() {
  Logger log("devcmdfilter", "writeEndOfJob");
  std::string uri = getDevURI();
  std::string bytes = endOfJobBytes(uri);
  if (bytes.empty()) return;
  // Anything still buffered on standard output goes out first, so the end-of-job bytes stay behind
  // it.
  std::fflush(stdout);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  // The length alone tells the kinds apart: endOfJobBytes gives 2 bytes for IPP and 9 otherwise.
  log.Log("COMMAND_LOOPBACK FOR =%s", bytes.size() == 2 ? "IPP" : "NON-IPP");
  std::fflush(stdout);
}

}  // namespace

// Requests run in file order as their lines are read, so those ahead of an unknown keyword have
// already been carried out: with AutoConfigure, CleanHeads, ReportLevels, the first runs and the
// third is never read. Each request overwrites lastResult.
bool runCommands(cups_file_t* file, Logger& log, int& lastResult) {
  char line[kLineSize];
  char* value = nullptr;
  int lineNumber = 0;
  // cupsFileGetConf skips blank and "#" lines, such as "#CUPS-COMMAND", and cuts the value off the
  // keyword, so "REPORTLEVELS now" still matches below.
  while (cupsFileGetConf(file, line, sizeof line, &value, &lineNumber)) {
    if (!strcasecmp(line, "ReportLevels")) {
      log.Log("Command =%s", "ReportLevels");
      lastResult = process(getDevURI(), REPORT_LEVELS);
    } else if (!strcasecmp(line, "AutoConfigure")) {
      log.Log("Command =%s", "AutoConfigure");
      lastResult = process(getDevURI(), AUTO_CONFIGURE);
    } else if (strcasecmp(line, "PrintSelfTestPage") != 0) {
      log.Log("Unknown printer Command =%s", line);
      return false;
    }
  }
  return true;
}

std::string getDevURI() {
  Logger log("devcmdfilter", "getDevURI()");
  const char* uri = std::getenv("DEVICE_URI");
  std::string result = uri ? uri : "";
  // Only the log gets the masked form; callers receive the URI unaltered.
  log.Log("Device URI=%s", maskURIUserInfo(result).c_str());
  return result;
}

std::string endOfJobBytes(const std::string& uri) {
  SysOSType kind = OS_UNKNOWN;
  int major = 0, minor = 0;
  Utility::getCurrentOSDetails(kind, major, minor);
  if (kind == OS_DARWIN && major >= 7) return std::string();
  std::string upper = uri;
  Utility::toUpper(upper);
  std::string serviceType;
  URLResolver::resolveServiceType(upper, serviceType);
  if (upper.find("IPP:") != std::string::npos || serviceType.find("IPP") != std::string::npos)
    return std::string(2, '\0');
  // The explicit length is needed because the second byte is zero; without it the string would end
  // after one byte.
  return std::string("\xA5\x00\x06\x40\x03\x04\x20\x20\x20", 9);
}

int process(std::string uri, RequestType type) {
  Logger log("devcmdfilter", "process");
  if (uri.empty()) return -1;
  // An exception stops here, so later command lines and the end-of-job bytes still follow a failed
  // request.
  try {
    std::unique_ptr<Protocol> protocol(
        ProtocolFactory::CreateProtocol(type, CUPS_FILTER_EXECUTION, uri));
    std::unique_ptr<IWriter> writer(WriterFactory::createWriter(""));
    // No protocol object also yields 0, so 0 doesn't prove that a request was sent.
    if (!protocol) return 0;
    runRequest(*protocol, type, *writer);
  } catch (...) {
    log.Log("ERROR = %s", "request failed");
  }
  return 0;
}

int devcmdfilterMain(int argc, char* argv[]) {
  LogSettings::initialize(true, "devcmdfilter", "");
  Logger log("devcmdfilter", "main()...latest one");
  cups_file_t* file = nullptr;
  // Seven counts the program name, so the command file is the sixth argument after it; any other
  // count reads standard input.
  if (argc == 7) {
    file = cupsFileOpen(argv[6], "r");
    if (!file) {
      log.Log("ERROR = %s", "Unable to open command file");
      std::fputs("ERROR: Unable to open command file\n", stderr);
      return 0;
    }
  } else {
    file = cupsFileStdin();
  }
  int lastResult = 0;
  if (!runCommands(file, log, lastResult)) {
    // The run ends here without end-of-job bytes; the file is closed all
    // the same, so nothing is left behind.
    cupsFileClose(file);
    return 0;
  }
  // Written once, after the last request, even when the input held no commands.
  writeEndOfJob();
  log.Log("devcmdfilter : %s", "cupsFileClose");
  cupsFileClose(file);
  log.Log("Return Value from process() =%d", lastResult);
  log.LogReturn();
  LogSettings::deleteInstatnce();
  return 0;
}
