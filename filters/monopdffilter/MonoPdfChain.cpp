// The PDF filter's run.
#include "MonoPdfChain.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "RendererOptions.h"

namespace monopdffilter {

namespace {

// The children a cancelled job must take along.
volatile sig_atomic_t gChildren[2] = {0, 0};
// Set in the SIGTERM handler and tested by start, so that a cancelled job launches no further
// program.
volatile sig_atomic_t gTerminated = 0;

// Runs as a signal handler, so it only sets a flag and calls kill. Slots holding 0 or -1 are
// skipped, since kill would take those as a whole process group or every reachable process.
void forwardTerminate(int) {
  gTerminated = 1;
  for (sig_atomic_t pid : gChildren) {
    if (pid > 0) kill(static_cast<pid_t>(pid), SIGTERM);
  }
}

void message(const std::string& text) {
  std::string line = text + "\n";
  (void)!write(STDERR_FILENO, line.data(), line.size());
}

// A folder of the run's own; removed with what it holds.
class PrivateFolder {
 public:
  PrivateFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/monopdffilter-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp fills in the X characters in place, hence the writable, terminated copy. On failure
    // path_ stays empty, which ok reports.
    if (mkdtemp(name.data())) path_ = name.data();
  }
  ~PrivateFolder() {
    if (path_.empty()) return;
    // A file the run creates under another name must be added here: rmdir fails on a folder that
    // is not empty.
    for (const char* file : {"job.pdf", "imposed.pdf", "pageinfo"}) unlink(file_(file).c_str());
    rmdir(path_.c_str());
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  bool ok() const { return !path_.empty(); }
  std::string file(const char* name) const { return file_(name); }

 private:
  std::string file_(const char* name) const { return path_ + "/" + name; }
  std::string path_;
};

// Standard input into a file of the folder: renderer reads its input by
// name.
bool copyStandardInput(const std::string& path) {
  // O_EXCL and O_NOFOLLOW refuse a name that already exists, even as a link, and mode 0600 keeps
  // the job readable by its owner only.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  char buffer[65536];
  bool ok = true;
  for (;;) {
    ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    for (ssize_t done = 0; done < n;) {
      ssize_t w = write(fd, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  // close comes first in the expression so that it runs even after a failed copy; an error it
  // reports also fails the copy.
  return close(fd) == 0 && ok;
}

// Starts the program with standard input and output on the descriptors
// given (-1 keeps this process's own); the child's id, or -1.
pid_t start(const std::vector<std::string>& argv, int in, int out) {
  if (gTerminated) return -1;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = fork();
  if (pid != 0) return pid;
  // Until execv the child has the parent's handler and its copy of gChildren, so a SIGTERM here
  // would be passed on to its sibling.
  signal(SIGTERM, SIG_DFL);
  // An ignored signal stays ignored across execv, unlike a handled one, so the started program
  // would otherwise not be ended by a broken pipe.
  signal(SIGPIPE, SIG_DFL);
  // The copy made by dup2 does not inherit close-on-exec, so it survives execv while the original
  // pipe ends close.
  if (in >= 0 && dup2(in, STDIN_FILENO) < 0) _exit(127);
  if (out >= 0 && dup2(out, STDOUT_FILENO) < 0) _exit(127);
  execv(args[0], args.data());
  message("ERROR: monopdffilter: cannot start " + argv[0] + ": " + std::strerror(errno));
  _exit(127);
}

// The child's exit status; -1 when a signal ended it.
int finish(pid_t pid) {
  int status = 0;
  // The SIGTERM handler is installed without SA_RESTART, so a cancel interrupts this wait; the
  // loop goes on until the child is really gone.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// lstat does not follow links, so a link fails the test, as does an empty file.
bool isRegularFile(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

// renderer's imposition of the input; its standard output goes to standard
// error, so nothing of it reaches the printer.
bool impose(const ChainPrograms& programs, const std::string& input, const PrivateFolder& folder,
            const std::vector<std::string>& options) {
  std::vector<std::string> argv = {programs.renderer, "input=" + input,
                                   "output=" + folder.file("imposed.pdf"),
                                   "tmpfile=" + folder.file("pageinfo")};
  argv.insert(argv.end(), options.begin(), options.end());
  pid_t pid = start(argv, -1, STDERR_FILENO);
  if (pid < 0) return false;
  gChildren[0] = pid;
  int status = finish(pid);
  // Once the child is reaped its id may be reused, and a later SIGTERM must not reach a stranger.
  gChildren[0] = 0;
  return status == 0 && isRegularFile(folder.file("imposed.pdf"));
}

// pdftops | psfinisher onto standard output.
bool print(const ChainPrograms& programs, const char* const* argv, const std::string& pdf,
           const std::string& finisherOptions) {
  int pipeFds[2];
  // Close-on-exec keeps spare pipe ends out of both programs; a write end left open in psfinisher
  // would keep it from ever seeing the end of its input.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  // Takes argv[1] to argv[5]: job id, user, title, copies and options. pdftops gets all five,
  // psfinisher the first four and its own option text.
  std::vector<std::string> job(argv + 1, argv + 6);
  std::vector<std::string> toPs = {programs.pdftops};
  toPs.insert(toPs.end(), job.begin(), job.end());
  toPs.push_back(pdf);
  std::vector<std::string> finisher = {programs.psfinisher, job[0], job[1], job[2], job[3],
                                       finisherOptions};
  pid_t first = start(toPs, -1, pipeFds[1]);
  gChildren[0] = first;
  pid_t second = first < 0 ? -1 : start(finisher, pipeFds[0], -1);
  gChildren[1] = second;
  // Both ends must be closed before waiting: the write end held here would keep psfinisher
  // reading, the read end could leave pdftops blocked on a full pipe.
  close(pipeFds[0]);
  close(pipeFds[1]);
  int a = first < 0 ? -1 : finish(first);
  int b = second < 0 ? -1 : finish(second);
  gChildren[0] = gChildren[1] = 0;
  if (a != 0) message("ERROR: monopdffilter: pdftops failed");
  if (b != 0) message("ERROR: monopdffilter: psfinisher failed");
  return a == 0 && b == 0;
}

}  // namespace

// A non-empty CUPS_SERVERBIN wins over the configured folder: with "/usr/lib/cups" the name
// "pdftops" becomes "/usr/lib/cups/filter/pdftops".
std::string filterPath(const std::string& name, const std::string& configuredServerBin) {
  const char* serverBin = std::getenv("CUPS_SERVERBIN");
  std::string folder = serverBin && *serverBin ? serverBin : configuredServerBin;
  return folder + "/filter/" + name;
}

int runMonoPdfChain(int argc, const char* const* argv, const ChainPrograms& programs) {
  if (argc != 6 && argc != 7) {
    message("ERROR: monopdffilter job-id user title copies options [file]");
    return 1;
  }
  struct sigaction terminate = {};
  terminate.sa_handler = forwardTerminate;
  sigaction(SIGTERM, &terminate, nullptr);
  signal(SIGPIPE, SIG_IGN);

  // Lives until the function returns, after the children have been waited for, so its files stay
  // in place while they are being read.
  PrivateFolder folder;
  if (!folder.ok()) {
    message(std::string("ERROR: monopdffilter: no temporary folder: ") + std::strerror(errno));
    return 1;
  }
  std::string input = argc == 7 ? argv[6] : folder.file("job.pdf");
  if (argc == 6 && !copyStandardInput(input)) {
    message("ERROR: Cannot read the print job.");
    return 1;
  }

  std::string pdf = input;
  std::vector<std::string> imposition = rendererOptions(argv[5]);
  // Without imposition options the renderer is not started and the input goes to pdftops as it is.
  if (!imposition.empty()) {
    if (!impose(programs, input, folder, imposition)) {
      message("ERROR: monopdffilter: renderer wrote no PDF");
      return 1;
    }
    pdf = folder.file("imposed.pdf");
  }
  // psfinisher reads the page-info file of this run only: a job option of
  // the same name would name any file to it.
  return print(programs, argv, pdf, finisherOptions(argv[5], folder.file("pageinfo"))) ? 0 : 1;
}

}  // namespace monopdffilter
