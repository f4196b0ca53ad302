// The private scheduler: cups-files.conf and cupsd.conf under the test's
// folder, a permissive policy for 127.0.0.1 (else lpadmin is refused).
#include "support/PrivateCupsd.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "support/Files.h"

namespace fs = std::filesystem;

namespace testsupport {
namespace {

// ServerBin can name only one folder, so the private one under root_/bin links to what lies here.
const char kSystemServerBin[] = "/usr/lib/cups";

void pause(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// cupsd runs only programs owned by root and writable by nobody else. The
// target may be a link to a system program: remove it, never write through.
void install(const std::string& from, const std::string& to) {
  unlink(to.c_str());
  // copy_file throws when the target already exists, so the unlink above is needed for this reason
  // too. The copy belongs to the user running the test, which is root where cupsd runs filters.
  fs::copy_file(from, to);
  chmod(to.c_str(), 0755);
}

// Links every entry of a system folder into ours.
void linkEntries(const std::string& from, const std::string& to) {
  DIR* d = opendir(from.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    (void)!symlink((from + "/" + n).c_str(), (to + "/" + n).c_str());
  }
  closedir(d);
}

// Empty when the file is not there (yet).
std::string readIfThere(const std::string& path) {
  return fileExists(path) ? readFile(path) : std::string();
}

// Gives the full path because execSpec ends in execve, which does not search PATH. /usr/sbin is
// tried first; a name found in neither folder comes back unchanged.
std::string tool(const std::string& name) {
  for (const char* dir : {"/usr/sbin/", "/usr/bin/"})
    if (access((dir + name).c_str(), X_OK) == 0) return dir + name;
  return name;
}

}  // namespace

// Builds the folder tree and the links only; the configuration is written by start. Linking the
// system's programs here, before addFilter or addBackend can run, lets those replace a link with a
// copy of their own.
PrivateCupsd::PrivateCupsd(const TempDir& dir, int port) : root_(dir.path()), port_(port) {
  dir.openToAll();
  for (const char* sub : {"bin/filter", "bin/backend", "state", "cache", "spool", "log", "ppd"})
    fs::create_directories(root_ + "/" + sub);
  // Filters and backends run as lp and write their temporary files and
  // output here.
  for (const char* sub : {"tmp", "out"}) {
    fs::create_directories(root_ + "/" + sub);
    // chmod sets the mode exactly, whatever the umask. With the sticky bit any user may create
    // files here, but not remove those of others.
    chmod((root_ + "/" + sub).c_str(), 01777);
  }
  linkEntries(std::string(kSystemServerBin) + "/filter", root_ + "/bin/filter");
  linkEntries(std::string(kSystemServerBin) + "/backend", root_ + "/bin/backend");
  // cups-exec in daemon/ starts every filter: without it each one fails
  // with "Unable to fork".
  for (const char* sub : {"daemon", "monitor", "notifier", "cgi-bin", "driver"}) {
    // These folders are linked whole because no program is added to them. filter and backend are
    // real folders with one link per entry, so adding a program there never writes into the
    // system's folder.
    std::string from = std::string(kSystemServerBin) + "/" + sub;
    (void)!symlink(from.c_str(), (root_ + "/bin/" + sub).c_str());
  }
}

PrivateCupsd::~PrivateCupsd() {
  stop();
}

void PrivateCupsd::addFilter(const std::string& name, const std::string& program) {
  install(program, root_ + "/bin/filter/" + name);
}

void PrivateCupsd::addBackend(const std::string& name, const std::string& program) {
  install(program, root_ + "/bin/backend/" + name);
}

// The unlink matters for a path such as bin/filter/X, which may be a link to a system program:
// writing without it would go through the link.
void PrivateCupsd::addFile(const std::string& relative, const std::string& bytes, int mode) {
  std::string p = path(relative);
  unlink(p.c_str());
  writeFile(p, bytes, mode);
}

void PrivateCupsd::setEnv(const std::string& name, const std::string& value) {
  // A later value for the same name replaces the earlier one. It reaches cupsd only through the
  // cups-files.conf that the next start writes.
  env_[name] = value;
}

void PrivateCupsd::writeConfiguration() const {
  const std::string& d = root_;
  std::string files = "ServerRoot " + d + "\nStateDir " + d + "/state\nCacheDir " + d +
                      "/cache\nRequestRoot " + d + "/spool\nTempDir " + d + "/tmp\nAccessLog " + d +
                      "/log/access_log\nErrorLog " + d + "/log/error_log\nPageLog " + d +
                      "/log/page_log\nServerBin " + d +
                      "/bin\nDataDir /usr/share/cups\nUser lp\nGroup lp\nSystemGroup root\n"
                      "FileDevice Yes\n";
  // One directive per line: setEnv("A", "1") becomes "SetEnv A 1". A line break in the value would
  // begin another directive.
  for (const auto& kv : env_) files += "SetEnv " + kv.first + " " + kv.second + "\n";
  writeFile(d + "/cups-files.conf", files, 0644);
  // MaxLogSize 0: the debug log would otherwise rotate away mid-test.
  writeFile(d + "/cupsd.conf",
            "Listen " + server() +
                "\nLogLevel debug\nMaxLogSize 0\nBrowsing Off\nWebInterface No\n"
                "DefaultPolicy test\n<Policy test>\n<Limit All>\nOrder Allow,Deny\n"
                "Allow from 127.0.0.1\n</Limit>\n</Policy>\n<Location />\n"
                "Order Allow,Deny\nAllow from 127.0.0.1\n</Location>\n",
            0644);
}

bool PrivateCupsd::start(std::string& error) {
  writeConfiguration();
  ProcessSpec spec;
  // -f keeps cupsd in the foreground, so pid_ is the scheduler itself and not a parent that has
  // already exited; stop depends on that.
  spec.argv = {tool("cupsd"), "-f", "-c", root_ + "/cupsd.conf", "-s", root_ + "/cups-files.conf"};
  spec.env = {{"PATH", "/usr/sbin:/usr/bin:/bin"}};
  pid_ = startBackground(spec, root_ + "/log/cupsd.out");
  if (pid_ < 0) {
    error = "cupsd did not start";
    return false;
  }
  // Up to 100 tries with 100 ms between them, so about 10 seconds plus the time the lpstat runs
  // take.
  for (int i = 0; i < 100; ++i) {
    if (run({"lpstat", "-r"}).out.find("scheduler is running") != std::string::npos) return true;
    pause(100);
  }
  // pid_ stays set on this path, so stop or the destructor still ends a cupsd that runs but does
  // not answer.
  error = "cupsd did not come up: " + readIfThere(root_ + "/log/cupsd.out") + errorLog();
  return false;
}

void PrivateCupsd::stop() {
  if (pid_ <= 0) return;
  stopBackground(pid_);
  // Forgetting the id makes a second stop, such as the destructor's, do nothing; the system may by
  // then have given the number to another process.
  pid_ = -1;
}

ProcessResult PrivateCupsd::run(std::vector<std::string> argv) const {
  ProcessSpec spec;
  // argv is a copy and must hold at least the tool's name, since its first element is replaced by
  // the full path.
  argv[0] = tool(argv[0]);
  spec.argv = argv;
  // CUPS_SERVER points the client at this scheduler instead of the system's. LANG=C keeps messages
  // in English, which start, submit and idle search for fixed words.
  spec.env = {{"PATH", "/usr/sbin:/usr/bin:/bin"}, {"CUPS_SERVER", server()}, {"LANG", "C"}};
  spec.timeoutSeconds = 30;
  return runProcess(spec);
}

bool PrivateCupsd::addQueue(const std::string& queue, const std::string& uri,
                            const std::string& ppd, std::string& error) const {
  // The place of -E matters: after -p it enables the queue and lets it accept jobs, before -p it
  // would ask for an encrypted connection.
  ProcessResult r = run({"lpadmin", "-p", queue, "-E", "-v", uri, "-P", ppd});
  // Filled on success as well, since lpadmin may print warnings; only the return value tells
  // whether the queue was made.
  error = r.err;
  return r.exitCode == 0;
}

bool PrivateCupsd::addFileQueue(const std::string& queue, const std::string& ppd,
                                std::string& error) const {
  // The same path as in output(), so the two must change together.
  return addQueue(queue, "file://" + path("out/" + queue + ".prn"), ppd, error);
}

bool PrivateCupsd::printAndWait(const std::string& queue, const std::string& file,
                                std::string& error) const {
  ProcessResult r = run({"lp", "-d", queue, file});
  if (r.exitCode != 0) {
    error = "lp: " + r.err;
    return false;
  }
  // False also when the queue was stopped by a failed job, not just after the time-out; the
  // appended error log helps to tell which.
  if (!idle(queue)) {
    error = "the job did not end: " + errorLog();
    return false;
  }
  return true;
}

int PrivateCupsd::submit(const std::string& queue, const std::string& file,
                         const std::string& options) const {
  // The vector type is spelled out to pick the other overload. Empty options leave out "-o"
  // altogether instead of passing it an empty argument.
  if (options.empty()) return submit(queue, file, std::vector<std::string>{});
  return submit(queue, file, std::vector<std::string>{"-o", options});
}

int PrivateCupsd::submit(const std::string& queue, const std::string& file,
                         const std::vector<std::string>& lpArgs, std::string* why) const {
  std::vector<std::string> argv = {"lp", "-d", queue};
  argv.insert(argv.end(), lpArgs.begin(), lpArgs.end());
  argv.push_back(file);
  ProcessResult r = run(argv);
  // For queue "q", lp prints "request id is q-12 (1 file(s))". The marker ends after "q-", and
  // atoi reads 12 and stops at the space.
  std::string marker = "request id is " + queue + "-";
  size_t at = r.out.find(marker);
  if (r.exitCode != 0 || at == std::string::npos) {
    if (why) *why = "lp: " + r.out + r.err;
    return -1;
  }
  return std::atoi(r.out.c_str() + at + marker.size());
}

bool PrivateCupsd::idle(const std::string& queue, double timeoutSeconds) const {
  // Counts only the pauses, not the time lpstat takes, so the real wait can be longer. The default
  // of 30 seconds gives at most 300 rounds; a time-out of 0 answers false without asking.
  for (int waited = 0; waited < timeoutSeconds * 1000; waited += 100) {
    ProcessResult r = run({"lpstat", "-o", queue});
    // The exit code is checked as well, because an lpstat that failed may also print nothing and
    // would pass for an empty queue.
    if (r.exitCode == 0 && r.out.empty()) return true;
    if (run({"lpstat", "-p", queue}).out.find("disabled") != std::string::npos) return false;
    pause(100);
  }
  return false;
}

std::string PrivateCupsd::queuePpd(const std::string& queue) const {
  return readIfThere(root_ + "/ppd/" + queue + ".ppd");
}

std::string PrivateCupsd::printerAttributes(const std::string& queue) const {
  return run({"ipptool", "-tv", "ipp://" + server() + "/printers/" + queue,
              "get-printer-attributes.test"})
      .out;
}

std::string PrivateCupsd::output(const std::string& queue) const {
  return readIfThere(path("out/" + queue + ".prn"));
}

std::string PrivateCupsd::errorLog() const {
  return readIfThere(root_ + "/log/error_log");
}

std::string PrivateCupsd::jobLog() const {
  std::string log = errorLog(), out;
  size_t start = 0;
  while (start < log.size()) {
    // Takes one line at a time, with end just past its line break. In "a\n[Job 1] x\n" the first
    // line spans 0 to 2 and the search finds "[Job " at 2, which is not below end, so it is
    // skipped; the second spans 2 to 12 and is kept. A search without a hit gives npos, which is
    // never below end.
    size_t end = log.find('\n', start);
    end = end == std::string::npos ? log.size() : end + 1;
    if (log.find("[Job ", start) < end) out.append(log, start, end - start);
    start = end;
  }
  return out;
}

std::string PrivateCupsd::server() const {
  return "127.0.0.1:" + std::to_string(port_);
}

}  // namespace testsupport
