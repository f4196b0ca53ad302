// A private CUPS scheduler for end-to-end tests.
#include "support/PrivateCupsd.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "support/Files.h"
#include "support/Process.h"

namespace testsupport {
namespace {

const char kSystemServerBin[] = "/usr/lib/cups";

void makeDirs(const std::string& root, std::initializer_list<const char*> names, mode_t mode) {
  for (const char* n : names) {
    std::string p = root + "/" + n;
    mkdir(p.c_str(), mode);
    chmod(p.c_str(), mode);
  }
}

// Links every entry of a system folder into ours (cups-exec in daemon/
// starts the filters; backend/ and filter/ hold the system's programs).
void linkEntries(const std::string& from, const std::string& to) {
  DIR* d = opendir(from.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    if (symlink((from + "/" + n).c_str(), (to + "/" + n).c_str()) != 0) continue;
  }
  closedir(d);
}

}  // namespace

PrivateCupsd::PrivateCupsd(int port) : port_(port) {
  const std::string& d = dir_.path();
  dir_.openToAll();
  makeDirs(d, {"bin", "bin/filter", "bin/backend", "cache", "state", "spool", "log", "ppd"}, 0755);
  makeDirs(d, {"tmp", "out"}, 01777);
  linkEntries(std::string(kSystemServerBin) + "/filter", d + "/bin/filter");
  linkEntries(std::string(kSystemServerBin) + "/backend", d + "/bin/backend");
  for (const char* sub : {"daemon", "monitor", "notifier", "cgi-bin", "driver"}) {
    std::string from = std::string(kSystemServerBin) + "/" + sub;
    if (symlink(from.c_str(), (d + "/bin/" + sub).c_str()) != 0) continue;
  }
  writeFile(d + "/cups-files.conf",
            "ServerRoot " + d + "\nStateDir " + d + "/state\nCacheDir " + d +
                "/cache\nRequestRoot " + d + "/spool\nTempDir " + d + "/tmp\nAccessLog " + d +
                "/log/access_log\nErrorLog " + d + "/log/error_log\nPageLog " + d +
                "/log/page_log\nServerBin " + d +
                "/bin\nDataDir /usr/share/cups\nUser lp\nGroup lp\nSystemGroup root\n"
                "FileDevice Yes\n",
            0644);
  writeFile(d + "/cupsd.conf",
            "Listen 127.0.0.1:" + std::to_string(port_) +
                "\nLogLevel debug\nMaxLogSize 0\nDefaultPolicy test\n<Policy test>\n<Limit All>\n"
                "Order Allow,Deny\nAllow from 127.0.0.1\n</Limit>\n</Policy>\n<Location />\n"
                "Order Allow,Deny\nAllow from 127.0.0.1\n</Location>\n",
            0644);
}

PrivateCupsd::~PrivateCupsd() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
}

void PrivateCupsd::addFile(const std::string& relative, const std::string& bytes, int mode) {
  std::string p = dir_.file(relative);
  unlink(p.c_str());
  writeFile(p, bytes, mode);
}

std::string PrivateCupsd::run(const std::vector<std::string>& argv, int* status) const {
  ProcessSpec spec;
  spec.argv = argv;
  spec.env = {{"PATH", "/usr/sbin:/usr/bin:/bin"},
              {"CUPS_SERVER", "127.0.0.1:" + std::to_string(port_)},
              {"LANG", "C"}};
  spec.timeoutSeconds = 30;
  ProcessResult r = runProcess(spec);
  if (status) *status = r.exitCode;
  return r.out + r.err;
}

bool PrivateCupsd::start(std::string* why) {
  std::string conf = dir_.file("cupsd.conf"), files = dir_.file("cups-files.conf");
  pid_ = fork();
  if (pid_ < 0) {
    if (why) *why = "fork failed";
    return false;
  }
  if (pid_ == 0) {
    execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  // lpstat -r exits 0 either way; its text says whether cupsd answers.
  for (int i = 0; i < 200; ++i) {
    if (run({"/usr/bin/lpstat", "-r"}, nullptr).find("scheduler is running") == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (why) *why = "cupsd did not answer:\n" + errorLog();
  return false;
}

bool PrivateCupsd::addQueue(const std::string& queue, const std::string& ppd, std::string* why) {
  int status = -1;
  std::string out = run({"/usr/sbin/lpadmin", "-p", queue, "-E", "-v",
                         "file://" + dir_.file("out/" + queue + ".prn"), "-P", ppd},
                        &status);
  if (status != 0 && why) *why = out;
  return status == 0;
}

int PrivateCupsd::submit(const std::string& queue, const std::string& file,
                         const std::string& options) {
  std::vector<std::string> argv = {"/usr/bin/lp", "-d", queue};
  if (!options.empty()) {
    argv.push_back("-o");
    argv.push_back(options);
  }
  argv.push_back(file);
  int status = -1;
  std::string out = run(argv, &status);
  std::string marker = "request id is " + queue + "-";
  size_t at = out.find(marker);
  if (status != 0 || at == std::string::npos) return -1;
  return std::atoi(out.c_str() + at + marker.size());
}

bool PrivateCupsd::waitIdle(const std::string& queue, double seconds) {
  auto end = std::chrono::steady_clock::now() +
             std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  while (std::chrono::steady_clock::now() < end) {
    int status = -1;
    std::string out = run({"/usr/bin/lpstat", "-o", queue}, &status);
    if (status == 0 && out.empty()) return true;
    // A failed filter stops the queue (error policy stop-printer): the job
    // would wait for ever.
    if (run({"/usr/bin/lpstat", "-p", queue}, nullptr).find("disabled") != std::string::npos) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

std::string PrivateCupsd::output(const std::string& queue) const {
  std::string p = dir_.file("out/" + queue + ".prn");
  return fileExists(p) ? readFile(p) : std::string();
}

std::string PrivateCupsd::errorLog() const {
  std::string p = dir_.file("log/error_log");
  return fileExists(p) ? readFile(p) : std::string();
}

}  // namespace testsupport
