// fork and exec with descriptor moves, reporting exec failures back.
#include "sim/ChildProcess.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "support/ExecVectors.h"

namespace npasim {
namespace {

constexpr int kFirstSpareFd = 32;

[[noreturn]] void execChild(const ChildSpec& spec, testsupport::ExecVectors& exec, int statusFd) {
  signal(SIGPIPE, SIG_DFL);
  // Move every source out of the way first, so no target overwrites a
  // source that is still to be moved.
  std::map<int, int> moved;
  for (const auto& kv : spec.fds)
    moved[kv.first] = fcntl(kv.second, F_DUPFD_CLOEXEC, kFirstSpareFd);
  for (const auto& kv : moved) {
    if (kv.second < 0 || dup2(kv.second, kv.first) < 0) {
      int e = errno;
      (void)!write(statusFd, &e, sizeof e);
      _exit(127);
    }
  }
  // Nothing else of this process reaches the child.
  const int highest = spec.fds.empty() ? 2 : std::max(2, spec.fds.rbegin()->first);
  close_range(static_cast<unsigned>(highest) + 1, ~0U, CLOSE_RANGE_CLOEXEC);
  if (!spec.workDir.empty() && chdir(spec.workDir.c_str()) != 0) {
    int e = errno;
    (void)!write(statusFd, &e, sizeof e);
    _exit(127);
  }
  execvpe(spec.program.empty() ? exec.argv()[0] : spec.program.c_str(), exec.argv(), exec.envp());
  int e = errno;
  (void)!write(statusFd, &e, sizeof e);
  _exit(127);
}

}  // namespace

pid_t startChild(const ChildSpec& spec, std::string& error) {
  if (spec.argv.empty()) {
    error = "no program to start";
    return -1;
  }
  testsupport::ExecVectors exec(spec.argv, spec.env, spec.inheritEnv);

  int status[2];
  if (pipe2(status, O_CLOEXEC) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return -1;
  }
  pid_t pid = fork();
  if (pid < 0) {
    error = std::string("fork: ") + std::strerror(errno);
    close(status[0]);
    close(status[1]);
    return -1;
  }
  if (pid == 0) execChild(spec, exec, status[1]);
  close(status[1]);
  int childErrno = 0;
  ssize_t n;
  do n = read(status[0], &childErrno, sizeof childErrno);
  while (n < 0 && errno == EINTR);
  close(status[0]);
  if (n == static_cast<ssize_t>(sizeof childErrno)) {
    int ignoredCode = 0, ignoredSignal = 0;
    bool ignoredTimeout = false;
    reapChild(pid, -1, ignoredCode, ignoredSignal, ignoredTimeout);
    error = "cannot start " + (spec.program.empty() ? spec.argv[0] : spec.program) + ": " +
            std::strerror(childErrno);
    return -1;
  }
  return pid;
}

void reapChild(pid_t pid, int timeoutMs, int& exitCode, int& sig, bool& timedOut) {
  int status = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  pid_t r = 0;
  while ((r = waitpid(pid, &status, timeoutMs < 0 ? 0 : WNOHANG)) == 0 ||
         (r < 0 && errno == EINTR)) {
    if (std::chrono::steady_clock::now() >= deadline) {
      timedOut = true;
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      r = pid;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  exitCode = -1;
  sig = 0;
  if (r != pid) return;
  if (WIFEXITED(status)) exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) sig = WTERMSIG(status);
}

}  // namespace npasim
