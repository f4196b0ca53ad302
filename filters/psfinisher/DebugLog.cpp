// psfinisher's debug trace, switched on by the "Laser-Filter" entry of the
// debug property list in the temporary folder.
#include "DebugLog.h"

#include <sys/time.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "TempFiles.h"

namespace psfinisher {
namespace {

// Writes trace lines to a file that a property list names and enables. The first logging call runs
// setupDebug, which reads the list once, stores level and module in the file-wide state and opens
// the file. Level is a bit mask: 1 lets information through, 2 errors and 4 property list dumps.
// Messages that pass are formatted, given a time stamp by LogFormatAndSend and written by
// sendToDebugApp, which drops them when no file is open. The state has no locking.
const char kEntryKey[] = "Laser-Filter";
const char kPlistName[] = "/Debug/.DebugPlist/qnDebug.plist";
const size_t kMaxPathBytes = 511;
// Far above any real debug list; keeps a stray huge file out of memory.
const size_t kMaxPlistBytes = 1024 * 1024;

bool logDoneSetup = false;
int logCurrentPID = 0;
int logDebugLevel = 0;
int logModuleID = '@';
FILE* logDebugFilePtr = nullptr;
bool haveDebugFolder = false;
std::string debugFolder;

struct PlistFree {
  void operator()(plist_t p) const { plist_free(p); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// Formats in two passes, first measuring and then writing. The measuring pass uses up its va_list,
// hence the copy. A format error and an empty result both give an empty string.
PSFINISHER_PRINTF(1, 0) std::string formatV(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  int n = vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return std::string();
  // One byte more for the NUL that vsnprintf writes; the resize below takes it off again.
  std::string text(static_cast<size_t>(n) + 1, '\0');
  vsnprintf(&text[0], text.size(), format, args);
  text.resize(static_cast<size_t>(n));
  return text;
}

std::string folder() {
  return haveDebugFolder ? debugFolder : temporaryFolder();
}

PlistPtr readDebugPlist(const std::string& path) {
  std::string xml;
  // The size limit also keeps the cast to 32 bits below from cutting the length.
  if (!readSmallRegularFile(path, kMaxPlistBytes, false, xml) || xml.empty()) return nullptr;
  plist_t root = nullptr;
  plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
  return PlistPtr(root);
}

// An integer entry that fits an int; libplist keeps negative numbers as
// their two's complement.
bool readInt(plist_t dict, const char* key, int& value) {
  plist_t node = plist_dict_get_item(dict, key);
  if (!node || plist_get_node_type(node) != PLIST_UINT) return false;
  uint64_t raw = 0;
  plist_get_uint_val(node, &raw);
  // An entry of -1 arrives as 2^64 - 1 and becomes -1 again here, whereas 4294967295 stays
  // positive and fails the range check.
  const auto wide = static_cast<int64_t>(raw);
  if (wide < INT32_MIN || wide > INT32_MAX) return false;
  value = static_cast<int>(wide);
  return true;
}

// A string entry as it stands. libplist keeps the length beside the text,
// and a text with a NUL in it (from "&#0;") would stop its C reader short
// (or, in its copy-out call, at an assertion): it is no file name.
bool readString(plist_t dict, const char* key, std::string& value) {
  plist_t node = plist_dict_get_item(dict, key);
  if (!node || plist_get_node_type(node) != PLIST_STRING) return false;
  uint64_t length = 0;
  const char* text = plist_get_string_ptr(node, &length);
  if (!text) return false;
  value.assign(text, static_cast<size_t>(length));
  return value.find('\0') == std::string::npos;
}

// The debug file's name comes from the list, so it must stay a single name
// inside the folder.
bool debugFilePath(const std::string& dir, const std::string& name, std::string& path) {
  if (!isPlainFileName(name)) return false;
  path = folderFile(dir, name);
  return path.size() <= kMaxPathBytes;
}

void openDebugFile(const std::string& path) {
  FilePtr file = openPrivateAppend(path);
  if (!file) {
    fprintf(stderr, "ERROR: Unable to open log file\n");
    return;
  }
  // release() gives up ownership, so the file is not closed when this function returns.
  logDebugFilePtr = file.release();  // kept open until the process ends
}

void readEntry(plist_t root, const std::string& dir) {
  if (plist_get_node_type(root) != PLIST_DICT) return;
  plist_t entry = plist_dict_get_item(root, kEntryKey);
  if (!entry || plist_get_node_type(entry) != PLIST_DICT) return;
  int level = 0;
  int module = 0;
  const bool haveLevel = readInt(entry, "debugLevel", level);
  if (haveLevel) logDebugLevel = level;
  // Module 1 gives 'A', the letter that starts each trace line. The module number counts only when
  // the level could be read too.
  if (haveLevel && readInt(entry, "moduleNumber", module)) logModuleID = '@' + (module & 0xFF);
  std::string name;
  std::string path;
  // The level is tested last but before the open, so a list with level 0 or below creates no file.
  if (readString(entry, "debugFile", name) && debugFilePath(dir, name, path) && logDebugLevel > 0) {
    openDebugFile(path);
  }
}

// Runs only once a file is open and the level is not 0. Level 5, for example, notes "I OK" and "D
// OK" but not "E OK".
void writeSetupNotes() {
  LogFormatAndSend("logger", 0, 'A', "DEBUG GO");
  logNote("file OK");
  logNote("bID   \"%s\"", kEntryKey);
  logNote("level %d", logDebugLevel);
  logNote("mID   %d", logModuleID);
  if (logDebugLevel & 1) logNote("I OK");
  if (logDebugLevel & 2) logNote("E OK");
  if (logDebugLevel & 4) logNote("D OK");
  logNote("setup OK");
}

bool isAscii(const char* text, uint32_t length) {
  for (uint32_t i = 0; i < length; ++i) {
    if (static_cast<unsigned char>(text[i]) > 0x7F) return false;
  }
  return true;
}

}  // namespace

// Must be called before the first logging call, since setup reads the folder only once.
void setDebugFolder(const std::string& dir) {
  debugFolder = dir;
  haveDebugFolder = true;
}

// Clears the setup flag so that the next logging call reads the list again. A folder set by
// setDebugFolder stays in force.
void debugResetForTests() {
  if (logDebugFilePtr) fclose(logDebugFilePtr);
  logDebugFilePtr = nullptr;
  logDoneSetup = false;
  logDebugLevel = 0;
  logModuleID = '@';
}

void setupDebug() {
  if (logDoneSetup) return;
  // Set before the work starts, because the notes and the dump below call setupDebug again and
  // would otherwise recurse without end.
  logDoneSetup = true;
  logCurrentPID = static_cast<int>(getpid());
  const std::string dir = folder();
  fprintf(stderr, "tmp at %s \n", dir.c_str());
  PlistPtr plist = readDebugPlist(folderFile(dir, kPlistName));
  if (plist) readEntry(plist.get(), dir);
  // A level without an open file is reset to 0, so later calls return at their mask test without
  // formatting anything.
  if (logDebugLevel != 0 && !logDebugFilePtr) logDebugLevel = 0;
  if (logDebugLevel != 0) writeSetupNotes();
  if (plist) dumpDictBody("setupDebug", __LINE__, "debugPlist", plist.get());
}

void LogInfoBody(const char* function, int line, const char* format, ...) {
  // Setup has to come before the test, as the level is still 0 until the list has been read.
  setupDebug();
  if (!(logDebugLevel & 1)) return;
  va_list args;
  va_start(args, format);
  std::string message = formatV(format, args);
  va_end(args);
  LogFormatAndSend(function, line, 'I', message);
}

void LogErrorBody(const char* function, int line, const char* format, ...) {
  setupDebug();
  if (!(logDebugLevel & 2)) return;
  va_list args;
  va_start(args, format);
  std::string message = formatV(format, args);
  va_end(args);
  LogFormatAndSend(function, line, 'E', message);
}

void dumpDictBody(const char* function, int line, const char* title, plist_t plist) {
  setupDebug();
  if (!(logDebugLevel & 4) || !plist) return;
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(plist, &xml, &length);
  // The XML is logged only when it is pure ASCII; one byte above 0x7F replaces the whole dump with
  // the short error line.
  if (!xml || !isAscii(xml, length)) {
    LogFormatAndSend(function, line, 'E', "ERR cstr ERR");
  } else {
    std::string message = std::string(function) + " L" + std::to_string(line) + ": " + title +
                          "\n" + std::string(xml, length);
    LogFormatAndSend(function, line, 'D', message);
  }
  // The buffer was allocated by libplist and has to go back through its own free function.
  if (xml) plist_to_xml_free(xml);
}

// Has no level bit of its own; whether a note is written depends only on a file being open.
void logNote(const char* format, ...) {
  setupDebug();
  va_list args;
  va_start(args, format);
  std::string message = formatV(format, args);
  va_end(args);
  LogFormatAndSend("logger", 0, 'N', message);
}

void LogFormatAndSend(const char* function, int line, char level, const std::string& message) {
  setupDebug();
  struct timeval now;
  gettimeofday(&now, nullptr);
  struct tm local;
  localtime_r(&now.tv_sec, &local);
  // Microseconds are cut, not rounded: 123999 gives 123.
  const auto millis = static_cast<unsigned>(now.tv_usec / 1000);
#define PSFINISHER_LINE_FORMAT "%c%c%06d\t[%02d:%02d:%02d.%03u]\t%s\tL%d\t%s\n"
  int n =
      snprintf(nullptr, 0, PSFINISHER_LINE_FORMAT, logModuleID, level, logCurrentPID, local.tm_hour,
               local.tm_min, local.tm_sec, millis, function, line, message.c_str());
  if (n <= 0) return;
  std::string text(static_cast<size_t>(n) + 1, '\0');
  snprintf(&text[0], text.size(), PSFINISHER_LINE_FORMAT, logModuleID, level, logCurrentPID,
           local.tm_hour, local.tm_min, local.tm_sec, millis, function, line, message.c_str());
#undef PSFINISHER_LINE_FORMAT
  // n does not count the NUL, so the terminator stays out of the file.
  sendToDebugApp(text.data(), static_cast<size_t>(n));
}

void sendToDebugApp(const char* line, size_t length) {
  if (!logDebugFilePtr) return;
  fwrite(line, 1, length, logDebugFilePtr);
  // Flushed after each line so that the trace is complete up to the last message if the process
  // dies.
  fflush(logDebugFilePtr);
}

TraceBraces::TraceBraces(const char* function, int line) : function_(function), line_(line) {
  LogInfoBody(function_, line_, "{");
}

// Writes the closing brace on every way out of the scope, with the line number of the opening one.
TraceBraces::~TraceBraces() {
  LogInfoBody(function_, line_, "}");
}

}  // namespace psfinisher
