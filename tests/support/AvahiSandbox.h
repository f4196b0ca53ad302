// A DNS-SD service of the test's own: a private D-Bus system bus and an
// avahi-daemon in network and mount namespaces of the test process, with
// services and host addresses published by avahi-publish. The test's own
// process (and its children) talk to it through DBUS_SYSTEM_BUS_ADDRESS.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

class AvahiSandbox {
 public:
  // dir: a folder of the test's own for the bus socket, configurations and
  // logs.
  explicit AvahiSandbox(std::string dir);
  ~AvahiSandbox();
  AvahiSandbox(const AvahiSandbox&) = delete;
  AvahiSandbox& operator=(const AvahiSandbox&) = delete;

  // Enters new network and mount namespaces (loopback up, a private /run),
  // starts the bus and the daemon and points DBUS_SYSTEM_BUS_ADDRESS at the
  // bus. False with the reason when that cannot be done here (not root, a
  // program missing, a daemon that does not come up), so the test can skip.
  bool start(std::string* why);

  // Publishes an address record for host (e.g. "t9.local") and a service
  // instance on it; waits until avahi reports both established. The host
  // also goes into a private /etc/hosts, as the name service of a machine
  // with mDNS host lookup would answer.
  bool publish(const std::string& name, const std::string& type, int port, const std::string& host,
               const std::string& address, std::string* why);

  // "unix:path=..." of the private bus. The same for every sandbox of a
  // process (its socket lies in the sandbox's own /run): libdbus reads
  // DBUS_SYSTEM_BUS_ADDRESS once per process and keeps it, so a later
  // sandbox at another address would never be reached.
  static const char* busAddress();

 private:
  pid_t spawn(const std::vector<std::string>& argv, const std::string& log, std::string* why);
  bool waitForText(const std::string& log, const std::string& text, pid_t pid, std::string* why);
  bool privateHosts(const std::string& host, const std::string& address, std::string* why);

  std::string dir_;
  std::string hosts_;
  std::vector<pid_t> children_;
};

}  // namespace testsupport
