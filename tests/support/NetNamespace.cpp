// A network namespace of the test's own.
#include "support/NetNamespace.h"

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace testsupport {

bool enterPrivateNetNamespace(std::string* why) {
  if (geteuid() != 0) {
    if (why) *why = "needs root for a private network namespace";
    return false;
  }
  // There is no way back out of the new namespace here: the process stays in it even when a later
  // step fails and the answer is false.
  if (unshare(CLONE_NEWNET) != 0) {
    if (why) *why = std::string("unshare(CLONE_NEWNET): ") + std::strerror(errno);
    return false;
  }
  // Only a handle for the two ioctls, nothing is sent on it. It has to be made after unshare,
  // since a socket belongs to the namespace it was created in.
  int s = socket(AF_INET, SOCK_DGRAM, 0);
  if (s < 0) {
    if (why) *why = "socket failed";
    return false;
  }
  ifreq ifr{};
  std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
  // The current flags are read first, so that the write below adds to them and clears none.
  bool ok = ioctl(s, SIOCGIFFLAGS, &ifr) == 0;
  ifr.ifr_flags = static_cast<short>(ifr.ifr_flags | IFF_UP | IFF_RUNNING);
  ok = ok && ioctl(s, SIOCSIFFLAGS, &ifr) == 0;
  close(s);
  if (!ok && why) *why = std::string("bringing lo up: ") + std::strerror(errno);
  return ok;
}

bool routeBroadcastToLoopback(std::string* why) {
  int rc = std::system("ip route add 255.255.255.255/32 dev lo");
  if (rc != 0 && why) *why = "ip route add failed";
  return rc == 0;
}

}  // namespace testsupport
