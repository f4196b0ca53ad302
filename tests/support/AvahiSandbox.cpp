// The private D-Bus and avahi-daemon of a DNS-SD test. The daemon keeps its
// pid file and socket under /run/avahi-daemon, so /run is a private tmpfs
// here, and the bus socket lies there too; /etc/hosts is a private copy for
// the published host names.
#include "support/AvahiSandbox.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "support/Files.h"
#include "support/NetNamespace.h"
#include "support/Process.h"

namespace testsupport {
namespace {

// start moves the process into its own namespaces, then launches the bus and the daemon, and
// publish adds two avahi-publish processes for each service. Each launch goes through spawn, which
// records the pid in children_, and is followed by waitForText, which polls the program's log
// until it reports readiness. The order matters: the daemon needs the bus, and the publishers need
// the daemon, so start must succeed before publish is called. The destructor walks children_
// backwards for the same reason. This limit applies to each single wait, not to the whole start.
constexpr int kWaitMillis = 15000;

bool executable(const std::string& path) {
  return access(path.c_str(), X_OK) == 0;
}

// The policy lets all users connect, own names and exchange messages, so avahi-daemon can claim
// its bus name without a policy file of its own.
std::string busConfig(const std::string& socket) {
  return "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
         " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
         "<busconfig>\n  <type>system</type>\n  <listen>unix:path=" +
         socket +
         "</listen>\n  <auth>EXTERNAL</auth>\n"
         "  <policy context=\"default\">\n    <allow user=\"*\"/>\n    <allow own=\"*\"/>\n"
         "    <allow send_destination=\"*\"/>\n    <allow receive_sender=\"*\"/>\n"
         "  </policy>\n</busconfig>\n";
}

const char kBusSocket[] = "/run/veldora-test-bus";

// Only loopback is served, and the host info and workstation records are off, so that a browse is
// not mixed with entries the daemon adds by itself.
const char kAvahiConfig[] =
    "[server]\nuse-ipv4=yes\nuse-ipv6=no\nallow-interfaces=lo\nenable-dbus=yes\n"
    "[wide-area]\nenable-wide-area=no\n"
    "[publish]\npublish-hinfo=no\npublish-workstation=no\n";

}  // namespace

AvahiSandbox::AvahiSandbox(std::string dir) : dir_(std::move(dir)) {}

// The string is static so that the returned pointer stays valid for the life of the process.
const char* AvahiSandbox::busAddress() {
  static const std::string address = std::string("unix:path=") + kBusSocket;
  return address.c_str();
}

AvahiSandbox::~AvahiSandbox() {
  // Publishers first, the daemon, then the bus.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) stopBackground(*it, 2.0);
  // The private hosts file goes with the test's folder; a later sandbox of
  // the process could not mount its own over a file that is gone.
  if (!hosts_.empty()) umount2("/etc/hosts", MNT_DETACH);
}

// The pid is recorded before anyone waits for readiness, so a program that starts but never gets
// ready is still stopped by the destructor.
pid_t AvahiSandbox::spawn(const std::vector<std::string>& argv, const std::string& log,
                          std::string* why) {
  ProcessSpec spec;
  spec.argv = argv;
  spec.inheritEnv = true;  // the bus address
  pid_t pid = startBackground(spec, log);
  if (pid < 0) {
    if (why) *why = "cannot start " + argv[0];
    return -1;
  }
  children_.push_back(pid);
  return pid;
}

bool AvahiSandbox::waitForText(const std::string& log, const std::string& text, pid_t pid,
                               std::string* why) {
  for (int waited = 0; waited < kWaitMillis; waited += 50) {
    // readFile throws on a file it cannot open, so the log's existence is checked first.
    if (fileExists(log) && readFile(log).find(text) != std::string::npos) return true;
    int status = 0;
    // WNOHANG yields 0 while the program runs. A program that has died ends the wait at once, with
    // its log as the reason, instead of using up the 15 seconds.
    if (waitpid(pid, &status, WNOHANG) == pid) {
      if (why) *why = "ended before \"" + text + "\": " + (fileExists(log) ? readFile(log) : "");
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (why) *why = "no \"" + text + "\" within the wait: " + readFile(log);
  return false;
}

bool AvahiSandbox::start(std::string* why) {
  const std::string dbus = "/usr/bin/dbus-daemon", avahi = "/usr/sbin/avahi-daemon";
  for (const std::string& p : {dbus, avahi, std::string("/usr/bin/avahi-publish")}) {
    if (!executable(p)) {
      if (why) *why = p + " is not installed";
      return false;
    }
  }
  if (!enterPrivateNetNamespace(why)) return false;
  // The new mount namespace begins as a copy whose mounts may still be shared with the system.
  // Making them private, recursively, has to come before the tmpfs, or that mount could spread and
  // cover the real /run. The fresh tmpfs is empty, hence the mkdir. The chain stops at the first
  // failure, so errno belongs to that call.
  if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", "/run", "tmpfs", 0, "mode=0755") != 0 ||
      mkdir("/run/avahi-daemon", 0755) != 0) {
    if (why) *why = std::string("private mounts: ") + std::strerror(errno);
    return false;
  }
  // Set before the first spawn, because the children take the address from the inherited
  // environment.
  setenv("DBUS_SYSTEM_BUS_ADDRESS", busAddress(), 1);
  writeFile(dir_ + "/bus.conf", busConfig(kBusSocket));
  writeFile(dir_ + "/avahi-daemon.conf", kAvahiConfig);
  // --nofork keeps the pid that spawn returned the one to watch and stop. --print-address makes
  // the bus write its address, the text waited for below.
  pid_t bus = spawn(
      {dbus, "--config-file=" + dir_ + "/bus.conf", "--nofork", "--nopidfile", "--print-address"},
      dir_ + "/bus.log", why);
  if (bus < 0 || !waitForText(dir_ + "/bus.log", "unix:path=", bus, why)) return false;
  pid_t daemon = spawn({avahi, "-f", dir_ + "/avahi-daemon.conf", "--no-drop-root", "--no-chroot",
                        "--no-rlimits", "--no-proc-title"},
                       dir_ + "/avahi.log", why);
  return daemon > 0 && waitForText(dir_ + "/avahi.log", "Server startup complete", daemon, why);
}

bool AvahiSandbox::privateHosts(const std::string& host, const std::string& address,
                                std::string* why) {
  bool first = hosts_.empty();
  // The private file hides the system's, so localhost has to be supplied again.
  if (first) hosts_ = "127.0.0.1 localhost\n";
  // Host targets come with the root's dot; the files service matches the
  // name as written.
  hosts_ += address + " " + host + " " + host + ".\n";
  const std::string path = dir_ + "/hosts";
  writeFile(path, hosts_);
  // One mount is enough: writeFile truncates the same file in place, so later additions show
  // through the bind mount.
  if (first && mount(path.c_str(), "/etc/hosts", nullptr, MS_BIND, nullptr) != 0) {
    if (why) *why = std::string("bind mount of /etc/hosts: ") + std::strerror(errno);
    return false;
  }
  return true;
}

bool AvahiSandbox::publish(const std::string& name, const std::string& type, int port,
                           const std::string& host, const std::string& address, std::string* why) {
  if (!privateHosts(host, address, why)) return false;
  // children_ only grows, so the number keeps log names apart. After start it holds two pids,
  // which makes the first tag 2 and, with two publishers for each service, the next one 4.
  const std::string tag = std::to_string(children_.size());
  const std::string addressLog = dir_ + "/publish-address" + tag + ".log";
  // The address goes first because the service names this host as its target. -R leaves out the
  // reverse record, so several hosts can share one address.
  pid_t a = spawn({"/usr/bin/avahi-publish", "-a", "-R", host, address}, addressLog, why);
  if (a < 0 || !waitForText(addressLog, "Established", a, why)) return false;
  const std::string serviceLog = dir_ + "/publish-service" + tag + ".log";
  pid_t s = spawn({"/usr/bin/avahi-publish", "-s", "-H", host, name, type, std::to_string(port)},
                  serviceLog, why);
  return s > 0 && waitForText(serviceLog, "Established", s, why);
}

}  // namespace testsupport
