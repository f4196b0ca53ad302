// Runs a child process with chosen streams and collects its output.
#include "support/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "support/ExecVectors.h"

namespace testsupport {
namespace {

// Has no destructor, so whoever holds a Pipe closes its ends. O_CLOEXEC drops these descriptors at
// exec, while the copies dup2 makes do not carry the flag and stay open in the program.
struct Pipe {
  int r = -1, w = -1;
  Pipe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    r = fds[0];
    w = fds[1];
  }
};

void closeFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Runs in the forked child. It leaves by _exit so that the parent's exit handlers and buffered
// output do not run twice. 126 means the working folder could not be entered, 127 that the program
// could not be started. A relative program path is resolved after the chdir.
[[noreturn]] void execSpec(const ProcessSpec& spec) {
  if (!spec.workDir.empty() && chdir(spec.workDir.c_str()) != 0) _exit(126);
  ExecVectors exec(spec.argv, spec.env, spec.inheritEnv);
  execve(exec.argv()[0], exec.argv(), exec.envp());
  _exit(127);
}

[[noreturn]] void execChild(const ProcessSpec& spec, Pipe& in, Pipe& out, Pipe& err,
                            std::map<int, Pipe>& extra) {
  dup2(in.r, 0);
  dup2(out.w, 1);
  dup2(err.w, 2);
  for (auto& kv : extra) dup2(kv.second.r, kv.first);
  execSpec(spec);
}

}  // namespace

ProcessResult runProcess(const ProcessSpec& spec) {
  if (spec.argv.empty()) throw std::invalid_argument("no program");
  Pipe in, out, err;
  std::map<int, Pipe> extra;
  // Naming the key creates the Pipe in place. This must come before fork, so the child inherits
  // the read ends.
  for (const auto& kv : spec.extraInputs) extra[kv.first];

  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) execChild(spec, in, out, err, extra);

  // The parent gives up the child's ends; if it kept out.w or err.w open, the loop below would
  // never see end of file.
  closeFd(in.r);
  closeFd(out.w);
  closeFd(err.w);
  // Extra inputs are small: write them whole, then close.
  for (auto& kv : extra) {
    closeFd(kv.second.r);
    const std::string& data = spec.extraInputs.at(kv.first);
    size_t done = 0;
    while (done < data.size()) {
      ssize_t n = write(kv.second.w, data.data() + done, data.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    closeFd(kv.second.w);
  }

  ProcessResult res;
  size_t inDone = 0;
  // With no input the child sees end of file at once. Otherwise writes must not block: a child
  // waiting for its output to be read would stop reading input, and both sides would hang.
  if (spec.stdinData.empty())
    closeFd(in.w);
  else
    fcntl(in.w, F_SETFL, O_NONBLOCK);
  auto deadline = std::chrono::steady_clock::now() +
                  std::chrono::milliseconds(static_cast<long>(spec.timeoutSeconds * 1000));
  // A child may exit without reading all its input; the write then fails instead of killing the
  // test. The setting holds for the whole process and is not restored.
  signal(SIGPIPE, SIG_IGN);
  // Runs until both outputs reach end of file, not until the child exits, so a grandchild that
  // keeps one open holds the loop up to the deadline.
  while (out.r >= 0 || err.r >= 0) {
    std::vector<pollfd> fds;
    if (out.r >= 0) fds.push_back({out.r, POLLIN, 0});
    if (err.r >= 0) fds.push_back({err.r, POLLIN, 0});
    if (in.w >= 0) fds.push_back({in.w, POLLOUT, 0});
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    if (left <= 0) {
      res.timedOut = true;
      kill(pid, SIGKILL);
      break;
    }
    // After an interrupted poll every revents is still 0, so the loop below skips them all and the
    // next round works out the remaining time anew.
    if (poll(fds.data(), fds.size(), static_cast<int>(left)) < 0 && errno != EINTR) break;
    for (const auto& p : fds) {
      if (!p.revents) continue;
      if (p.fd == in.w) {
        ssize_t n = write(in.w, spec.stdinData.data() + inDone, spec.stdinData.size() - inDone);
        if (n > 0) inDone += static_cast<size_t>(n);
        if (n < 0 || inDone == spec.stdinData.size()) closeFd(in.w);
        continue;
      }
      char buf[65536];
      ssize_t n = read(p.fd, buf, sizeof buf);
      std::string& dst = (p.fd == out.r) ? res.out : res.err;
      if (n > 0)
        dst.append(buf, static_cast<size_t>(n));
      else if (p.fd == out.r)
        closeFd(out.r);
      else
        closeFd(err.r);
    }
  }
  closeFd(in.w);
  closeFd(out.r);
  closeFd(err.r);
  int status = 0;
  waitpid(pid, &status, 0);
  // A program that exits with 3 gives exitCode 3 and signal 0; one killed at the deadline keeps
  // exitCode -1 and gets signal 9.
  if (WIFEXITED(status)) res.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) res.signal = WTERMSIG(status);
  return res;
}

int startBackground(const ProcessSpec& spec, const std::string& logPath) {
  if (spec.argv.empty()) return -1;
  int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
  // Only a failed open or fork gives -1. A program that cannot be executed still yields a process
  // id and ends with 127.
  pid_t pid = (in >= 0 && log >= 0) ? fork() : -1;
  if (pid == 0) {
    dup2(in, 0);
    dup2(log, 1);
    dup2(log, 2);
    execSpec(spec);
  }
  if (in >= 0) close(in);
  if (log >= 0) close(log);
  return pid;
}

int stopBackground(int pid, double timeoutSeconds) {
  // The check on pid comes first because kill treats 0 and negative numbers as process groups.
  if (pid <= 0 || kill(pid, SIGTERM) != 0) return -1;
  auto deadline = std::chrono::steady_clock::now() +
                  std::chrono::milliseconds(static_cast<long>(timeoutSeconds * 1000));
  int status = 0;
  // waitpid answers 0 while the process still runs, its id once it has ended and been reaped, and
  // -1 when it is not a child of this process.
  for (pid_t done = waitpid(pid, &status, WNOHANG); done != pid;
       done = waitpid(pid, &status, WNOHANG)) {
    if (done < 0) return -1;
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    usleep(20000);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<std::string, std::string> filterEnv(const std::string& tmpDir,
                                             std::map<std::string, std::string> more) {
  std::map<std::string, std::string> env = {
      {"PATH", "/usr/local/bin:/usr/bin:/bin"}, {"TMPDIR", tmpDir}, {"LANG", "C"}};
  // Sanitizer settings reach the child so a finding there fails the test.
  for (const char* k : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* v = std::getenv(k)) env[k] = v;
  }
  // Applied last, so the caller's entries override the defaults and the sanitizer settings.
  for (auto& kv : more) env[kv.first] = kv.second;
  return env;
}

}  // namespace testsupport
