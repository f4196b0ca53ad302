// The private /tmp.
#include "support/PrivateTmp.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace testsupport {
namespace {

bool fail(std::string* why, const std::string& text) {
  if (why) *why = text + ": " + std::strerror(errno);
  return false;
}

}  // namespace

PrivateTmp::~PrivateTmp() {
  if (outerNamespace_ < 0) return;
  (void)!setns(outerNamespace_, CLONE_NEWNS);
  close(outerNamespace_);
}

bool PrivateTmp::enter(std::string* why) {
  if (geteuid() != 0) {
    if (why) *why = "needs root for a private mount namespace";
    return false;
  }
  // Opened before unshare, because afterwards this path names the new namespace. A second enter
  // keeps the first handle, so the destructor returns to the original one.
  if (outerNamespace_ < 0) outerNamespace_ = open("/proc/self/ns/mnt", O_RDONLY | O_CLOEXEC);
  if (unshare(CLONE_NEWNS) != 0) return fail(why, "unshare(CLONE_NEWNS)");
  // Has to come before the tmpfs: on a shared root, the new mount would spread to the outer
  // namespace and cover the machine's /tmp.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return fail(why, "making / private");
  if (mount("tmpfs", "/tmp", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0)
    return fail(why, "tmpfs on /tmp");
  return true;
}

}  // namespace testsupport
