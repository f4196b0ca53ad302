// psfinisher's debug trace. It stays off unless the debug property list in
// the temporary folder switches it on for "Laser-Filter"; then every trace
// call appends one line to the debug file that the list names. The set-up
// also tells the print system's log where the temporary folder is.
#pragma once
#include <plist/plist.h>

#include <cstddef>
#include <string>

#define PSFINISHER_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))

namespace psfinisher {

// The folder that holds the debug property list and the debug file; the
// driver sets it before its first trace call. Unset, it is the process's
// temporary folder.
void setDebugFolder(const std::string& folder);

// Forgets the set-up (and closes the debug file), so a test can run it again.
void debugResetForTests();

void setupDebug();
void LogInfoBody(const char* function, int line, const char* format, ...) PSFINISHER_PRINTF(3, 4);
void LogErrorBody(const char* function, int line, const char* format, ...) PSFINISHER_PRINTF(3, 4);
void dumpDictBody(const char* function, int line, const char* title, plist_t plist);
void logNote(const char* format, ...) PSFINISHER_PRINTF(1, 2);
void LogFormatAndSend(const char* function, int line, char level, const std::string& message);
void sendToDebugApp(const char* line, size_t length);

// The scoped "{" and "}" lines of a method.
class TraceBraces {
 public:
  TraceBraces(const char* function, int line);
  ~TraceBraces();
  TraceBraces(const TraceBraces&) = delete;
  TraceBraces& operator=(const TraceBraces&) = delete;

 private:
  const char* function_;
  int line_;
};

}  // namespace psfinisher

#define LogInfo(...) ::psfinisher::LogInfoBody(__func__, __LINE__, __VA_ARGS__)
#define LogError(...) ::psfinisher::LogErrorBody(__func__, __LINE__, __VA_ARGS__)
#define dumpDict(title, plist) ::psfinisher::dumpDictBody(__func__, __LINE__, title, plist)
#define LogBraces() ::psfinisher::TraceBraces traceBraces_(__func__, __LINE__)
