// Opening a regular file without blocking.
#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

int openRegularFile(const std::string& path, int flags, bool& notRegular) {
  notRegular = false;
  // Without O_NONBLOCK, opening a FIFO for writing would wait until a reader came.
  int fd = open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  struct stat st;
  if (fd < 0) {
    // lstat may overwrite errno, and the caller is promised the one from the open.
    int error = errno;
    // lstat does not follow a link, so one refused by O_NOFOLLOW is reported as not regular.
    notRegular = lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
    errno = error;
    return -1;
  }
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    notRegular = true;
    close(fd);
    return -1;
  }
  // Blocking again, with the other flags as asked.
  if (fcntl(fd, F_SETFL, flags & O_APPEND) != 0) {
    int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}
