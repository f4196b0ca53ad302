// Gathers the page-info entries and appends them to the page-info file.
#include "TmpFileHandler.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "ErrorReport.h"
#include "Logger.h"
#include "RegularFile.h"

namespace {

// Collects entries in a sorted map, where a repeated key replaces the earlier value, and appends
// them together when flush runs, at the latest from the destructor. flush joins them with
// getOutputBuffer, lets needsLineEnd decide on a leading CR LF, and passes the text to writeAll,
// which carries on after short or interrupted writes. Without a path, or when the file cannot be
// opened, the entries stay in memory.
bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// True when the regular file behind fd holds text whose last byte is not a
// line end.
bool needsLineEnd(int fd, const struct stat& st) {
  // An empty file needs no separator, and has no last byte to read.
  if (st.st_size <= 0) return false;
  char last = 0;
  if (pread(fd, &last, 1, st.st_size - 1) != 1) return false;
  return last != '\n' && last != '\r';
}

}  // namespace

TmpFileHandler::TmpFileHandler(std::string path) : path_(std::move(path)) {}

TmpFileHandler::~TmpFileHandler() {
  flush();
}

bool TmpFileHandler::put(const std::string& key, const std::string& value) {
  Logger log("TmpFileHandler", "put");
  entries_[key] = value;
  log.Log("Written data into TmpFileHandler");
  return true;
}

std::string TmpFileHandler::get(const std::string& key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? std::string() : it->second;
}

std::string TmpFileHandler::getOutputBuffer() const {
  std::string text;
  for (const auto& [key, value] : entries_) {
    if (!text.empty()) text += "\r\n";
    text += key + "=" + value;
  }
  return text;
}

void TmpFileHandler::flush() {
  if (path_.empty() || entries_.empty()) return;
  Logger log("TmpFileHandler", "flush");
  log.Log("Temp File =%s", path_.c_str());
  bool notRegular = false;
  // Opened for reading too, because needsLineEnd reads the last byte through this descriptor.
  int fd = openRegularFile(path_, O_RDWR | O_APPEND | O_CREAT, notRegular);
  if (notRegular) {
    reportError("Not a regular file, so the page information is not written to it: %s",
                path_.c_str());
  }
  if (fd < 0) return;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    close(fd);
    return;
  }
  std::string text = getOutputBuffer();
  if (needsLineEnd(fd, st)) text.insert(0, "\r\n");
  if (writeAll(fd, text)) log.Log("Written data into Temp File");
  close(fd);
  // Emptied so that the destructor's flush, after an explicit one, does not append the same
  // entries again.
  entries_.clear();
}
