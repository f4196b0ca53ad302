// The finishing filter's files in a shared temporary folder.
#include "TempFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace psfinisher {
namespace {

FilePtr streamFor(int fd, const char* mode) {
  if (fd < 0) return nullptr;
  FILE* f = fdopen(fd, mode);
  if (!f) close(fd);
  return FilePtr(f);
}

// Keeps the descriptor only when it refers to a regular file.
int regularOnly(int fd) {
  struct stat st;
  if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    close(fd);
    return -1;
  }
  return fd;
}

bool readAll(int fd, size_t limit, std::string& bytes) {
  std::string data;
  char buf[8192];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    data.append(buf, static_cast<size_t>(n));
    if (data.size() > limit) return false;
  }
  bytes.swap(data);
  return true;
}

}  // namespace

std::string temporaryFolder() {
  const char* dir = getenv("TMPDIR");
  return (dir && *dir) ? dir : "/tmp";
}

std::string folderFile(const std::string& folder, const std::string& name) {
  return folder + "/" + name;
}

bool isRegularFileNoFollow(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isPlainFileName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos &&
         name.find("..") == std::string::npos;
}

bool isAllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

FilePtr createPrivateFile(const std::string& path) {
  // Unlinking removes a planted link itself, never its target; O_EXCL then
  // refuses anything that reappears in between.
  unlink(path.c_str());
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  return streamFor(fd, "w+b");
}

FilePtr openPrivateAppend(const std::string& path) {
  int fd =
      open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  return streamFor(regularOnly(fd), "a");
}

FilePtr openForReadNoFollow(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  fd = regularOnly(fd);
  // Back to blocking reads; O_NONBLOCK only kept a FIFO from stalling the open.
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return streamFor(fd, "rb");
}

bool readSmallRegularFile(const std::string& path, size_t limit, bool followLink,
                          std::string& bytes) {
  struct stat before;
  int rc = followLink ? stat(path.c_str(), &before) : lstat(path.c_str(), &before);
  // Checked before the open, so opening a device can have no side effect.
  if (rc != 0 || !S_ISREG(before.st_mode) ||
      static_cast<unsigned long long>(before.st_size) > limit)
    return false;
  int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW);
  int fd = regularOnly(open(path.c_str(), flags));
  if (fd < 0) return false;
  struct stat after;
  bool same =
      fstat(fd, &after) == 0 && after.st_dev == before.st_dev && after.st_ino == before.st_ino;
  bool ok = same && readAll(fd, limit, bytes);
  close(fd);
  return ok;
}

}  // namespace psfinisher
