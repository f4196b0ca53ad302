// Messages for the print system's log.
#include "common/Report.h"

#include <unistd.h>

#include <cerrno>

// Loops until write has taken the whole text, advancing past short writes and repeating calls that
// a signal interrupted.
void vReport(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    left -= static_cast<size_t>(n);
  }
}
