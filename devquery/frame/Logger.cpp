// Trace lines: time stamp, indentation, body; appended to the log file one
// open and close per line, so a crash loses nothing already traced. Bodies
// carry device texts: their control characters are escaped, so a line
// feed from a device can never start a line of its own (under CUPS, a
// "PPD: " or "ATTR: " line when the trace falls back to standard error).
#include "Logger.h"

#include <sys/time.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

#include "LogSettings.h"
#include "SharedFile.h"

// Each scope writes its entry line, raises the shared depth, and lowers it again before the exit
// line, so both lines stand at one depth with messages one deeper. Log and LogData build bodies,
// and writeLog formats them and appends them to the log file. The settings are looked up at each
// call, so a scope may begin before they exist or outlive them; the depth moves even with tracing
// off, which keeps it balanced.
int Logger::iIndentation_ = 0;

namespace {

bool tracing() {
  LogSettings* settings = LogSettings::instance();
  return settings && settings->isLogEnabled();
}

}  // namespace

Logger::Logger(std::string className_, std::string methodName_)
    : className(std::move(className_)), methodName(std::move(methodName_)) {
  if (tracing()) writeLog(className + ":" + methodName, ENTRY_LINE);
  ++iIndentation_;
}

Logger::~Logger() {
  if (returned) return;
  --iIndentation_;
  if (tracing()) writeLog(className + ":" + methodName, EXIT_LINE);
}

void Logger::LogReturn() {
  returned = true;
  --iIndentation_;
  writeLog(className + ":" + methodName, EXIT_LINE);
}

void Logger::Log(const char* format, ...) {
  if (!tracing() || !format) return;
  va_list args;
  va_start(args, format);
  va_list again;
  // The measuring pass uses up args, so the writing pass needs its own copy.
  va_copy(again, args);
  int needed = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (needed >= 0) {
    try {
      // The measured length leaves out the terminating null that vsnprintf also writes; the string
      // built below omits it again.
      std::vector<char> buf(static_cast<size_t>(needed) + 1);
      std::vsnprintf(buf.data(), buf.size(), format, again);
      writeLog(std::string(buf.data(), static_cast<size_t>(needed)), MESSAGE_LINE);
    } catch (...) {
      // A trace line that cannot be built is dropped.
    }
  }
  va_end(again);
}

void Logger::LogData(const unsigned char* bytes, int size) {
  if (!tracing()) return;
  static const char hex[] = "0123456789abcdef";
  try {
    std::string body = "<";
    // A null pointer gives an empty list, though the given size is still reported. Bytes A5 00
    // become "0xa5,0x00,".
    for (int i = 0; bytes && i < size; ++i) {
      body += "0x";
      body += hex[bytes[i] >> 4];
      body += hex[bytes[i] & 0x0f];
      body += ',';
    }
    body += ">dumped " + std::to_string(size) + " bytes";
    // These entry and exit lines do not change the depth, so all three lines stand at the same
    // indentation.
    writeLog("Dumping Data", ENTRY_LINE);
    writeLog(body, MESSAGE_LINE);
    writeLog("Dumping Data", EXIT_LINE);
  } catch (...) {
  }
}

std::string Logger::formatLog(LogSettings* settings, const std::string& text, int kind) {
  std::string line;
  if (settings && settings->logTime()) {
    struct timeval now;
    gettimeofday(&now, nullptr);
    struct tm local;
    time_t secs = now.tv_sec;
    localtime_r(&secs, &local);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%02d:%02d:%02d:%03d]", local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<int>(now.tv_usec / 1000));
    line = stamp;
  }
  int maxIndent = settings ? settings->getMaxIndentation() : 100;
  // Depth 150 is cut to 100 blanks, and -3 gives one blank.
  int indent = iIndentation_ < 0 ? 1 : (iIndentation_ > maxIndent ? maxIndent : iIndentation_);
  line.append(static_cast<size_t>(indent), ' ');
  if (kind == ENTRY_LINE) {
    line += "<+" + escapeControls(text) + "+>";
  } else if (kind == EXIT_LINE) {
    line += "<-" + escapeControls(text) + ">";
  } else {
    line += escapeControls(text);
  }
  line += '\n';
  return line;
}

std::string Logger::escapeControls(const std::string& text) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Where char is signed, bytes above 0x7F would be negative and pass for control characters; as
    // unsigned they are kept, so UTF-8 text survives.
    unsigned char c = static_cast<unsigned char>(ch);
    // Doubling the backslash keeps a backslash and n in the text distinct from an escaped line
    // feed.
    if (ch == '\\') {
      out += "\\\\";
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\r') {
      out += "\\r";
    } else if (ch == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 0x0f];
    } else {
      out += ch;
    }
  }
  return out;
}

void Logger::writeLog(const std::string& text, int kind) {
  LogSettings* settings = LogSettings::instance();
  // An empty path drops the line, whereas a file that cannot be opened sends it to standard error.
  if (!settings || !settings->isLogEnabled() || settings->getLogFilePath().empty()) return;
  try {
    std::string line = formatLog(settings, text, kind);
    int fd = settings->openLogFile();
    if (fd < 0) {
      std::fwrite(line.data(), 1, line.size(), stderr);
      return;
    }
    sharedfile::writeAll(fd, line);
    close(fd);
  } catch (...) {
  }
}
