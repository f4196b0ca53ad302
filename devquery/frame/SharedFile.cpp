// Safe opening of files in shared folders.
#include "SharedFile.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace sharedfile {

// Wraps the system calls for files in shared folders. The two open functions check the descriptor
// they got, not just the name, and close it again when a check fails. New files come from
// createUnique, which serves both the append case and the atomic replacement. A descriptor that is
// returned belongs to the caller.
int openRegularForReading(const std::string& path) {
  struct stat before;
  if (lstat(path.c_str(), &before) != 0 || !S_ISREG(before.st_mode)) return -1;
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat after;
  // The name may have been swapped between lstat and open.
  if (fstat(fd, &after) != 0 || !S_ISREG(after.st_mode) || after.st_dev != before.st_dev ||
      after.st_ino != before.st_ino) {
    close(fd);
    return -1;
  }
  return fd;
}

int openForAppend(const std::string& path) {
  // The mode applies only to a file created here, so an existing one has its owner, permissions
  // and link count checked below. O_NONBLOCK keeps the open from waiting on a pipe.
  int fd =
      open(path.c_str(),
           O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  struct stat st;
  // Checked on the open file, so the name cannot be swapped in between.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() ||
      (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 || st.st_nlink != 1) {
    close(fd);
    return -1;
  }
  return fd;
}

namespace {

// A new file of mode 0600 named path + "." and six unique characters.
int createUnique(const std::string& path, int flags, std::string& created) {
  std::string tmpl = path + ".XXXXXX";
  // mkostemp writes the chosen characters over the X's, so it needs a writable buffer with a
  // closing null.
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = mkostemp(name.data(), flags | O_CLOEXEC);
  if (fd >= 0) created = name.data();
  return fd;
}

}  // namespace

int createUniqueForAppend(const std::string& path, std::string& created) {
  return createUnique(path, O_APPEND, created);
}

bool readAll(int fd, std::string& out) {
  out.clear();
  char buf[8192];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n == 0) return true;
    if (n < 0) {
      // A signal interrupted the read before any data came, so it is simply tried again.
      if (errno == EINTR) continue;
      return false;
    }
    out.append(buf, static_cast<size_t>(n));
  }
}

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take fewer bytes than asked, so the next one starts where this one stopped.
    done += static_cast<size_t>(n);
  }
  return true;
}

bool replaceAtomically(const std::string& path, const std::string& bytes, mode_t mode) {
  std::string name;
  int fd = createUnique(path, 0, name);
  if (fd < 0) return false;
  // The mode is set before the rename, so path never shows the new content with the temporary
  // mode.
  bool ok = writeAll(fd, bytes) && fchmod(fd, mode) == 0;
  // close stands first so that it runs even after a failed write; its own error also stops the
  // rename.
  ok = (close(fd) == 0) && ok;
  if (ok && rename(name.c_str(), path.c_str()) == 0) return true;
  // Reached when any step failed, to leave no temporary file behind.
  unlink(name.c_str());
  return false;
}

}  // namespace sharedfile
