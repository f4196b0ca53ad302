// The harness loop: read the child's requests, answer on its fd 3, collect
// its standard streams, then reap it.
#include "sim/Harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sim/ChildProcess.h"
#include "sim/ChunkQueue.h"
#include "sim/Report.h"

namespace npasim {
namespace {

using Clock = std::chrono::steady_clock;

// Runs one program with pipes on its standard streams and fd 3 and plays the printer for it in a
// single poll loop. Bytes from its standard output pass through RequestStream into Session; an
// answer that Session picks is queued with the current time and written to fd 3 once the queue
// says it is due. Pipes owns the descriptors, with -1 for a closed one, and Loop closes them as
// the streams end. The loop normally stops when both output streams are closed or the deadline
// passes; then the session log is copied into the result and the child is reaped.
void closeFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

struct Pipes {
  int outR = -1, outW = -1, errR = -1, errW = -1, inR = -1, inW = -1, backR = -1, backW = -1;
  ~Pipes() {
    for (int* fd : {&outR, &outW, &errR, &errW, &inR, &inW, &backR, &backW}) closeFd(*fd);
  }
};

bool makePipe(int& r, int& w) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  r = fds[0];
  w = fds[1];
  return true;
}

// Fills spec.fds, indexed by the child's fd number. stdinPath wins over inheritStdin, and
// stdinData is used only when neither is set. On failure the ends already opened stay in p, whose
// destructor closes them.
bool openChildStreams(const HarnessOptions& o, Pipes& p, ChildSpec& spec, std::string& error) {
  if (!makePipe(p.outR, p.outW) || !makePipe(p.backR, p.backW) ||
      (o.captureStderr && !makePipe(p.errR, p.errW))) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  spec.fds[1] = p.outW;
  spec.fds[3] = p.backR;
  if (o.captureStderr) spec.fds[2] = p.errW;
  // O_NONBLOCK belongs to the open pipe end, not to the descriptor number, so a duplicate of backR
  // has it too. The two ends have separate flags, which is why backW is set on its own.
  if (!o.blockingBackChannel) fcntl(p.backR, F_SETFL, fcntl(p.backR, F_GETFL) | O_NONBLOCK);
  fcntl(p.backW, F_SETFL, fcntl(p.backW, F_GETFL) | O_NONBLOCK);
  if (!o.stdinPath.empty()) {
    p.inR = open(o.stdinPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (p.inR < 0) {
      error = o.stdinPath + ": " + std::strerror(errno);
      return false;
    }
  } else if (!o.inheritStdin) {
    if (!makePipe(p.inR, p.inW)) {
      error = std::string("pipe: ") + std::strerror(errno);
      return false;
    }
    // With more data than the pipe holds, a blocking write would stall the loop while the child
    // waits for its own output to be read.
    fcntl(p.inW, F_SETFL, fcntl(p.inW, F_GETFL) | O_NONBLOCK);
  }
  if (p.inR >= 0) spec.fds[0] = p.inR;
  return true;
}

// Bytes in the pipe that the child has not read yet, or -1 if the ioctl fails; the queue uses this
// to time its next piece.
long unreadIn(int fd) {
  int n = 0;
  return ioctl(fd, FIONREAD, &n) == 0 ? n : -1;
}

class Loop {
 public:
  Loop(const Description& d, const HarnessOptions& o, Pipes& p, HarnessResult& r)
      : options_(o), pipes_(p), result_(r), session_(d, true) {}
  void run(Clock::time_point deadline);

 private:
  void readOut();
  void readErr();
  void writeIn();
  void writeBack();

  const HarnessOptions& options_;
  Pipes& pipes_;
  HarnessResult& result_;
  Session session_;
  RequestStream stream_;
  ChunkQueue queue_;
  size_t inDone_ = 0;
};

// One read may hold several packets or part of one, so the stream is drained with next() after
// each feed. At end of file, or on a real error, rest() supplies the remainder; that is never a
// whole packet, so no answer can come of it.
void Loop::readOut() {
  char buf[4096];
  ssize_t n = read(pipes_.outR, buf, sizeof buf);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    closeFd(pipes_.outR);
    Segment s;
    if (stream_.rest(s)) session_.onSegment(s);
    return;
  }
  std::string bytes(buf, static_cast<size_t>(n));
  result_.out += bytes;
  stream_.feed(bytes);
  Segment s;
  while (stream_.next(s)) {
    const Answer* a = session_.onSegment(s);
    if (!a) continue;
    if (pipes_.backW < 0)
      session_.log().notes.push_back("an answer found the back channel closed");
    else
      queue_.push(*a, Clock::now());
  }
}

void Loop::readErr() {
  char buf[4096];
  ssize_t n = read(pipes_.errR, buf, sizeof buf);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0)
    closeFd(pipes_.errR);
  else
    result_.err.append(buf, static_cast<size_t>(n));
}

void Loop::writeIn() {
  const std::string& data = options_.stdinData;
  ssize_t n = write(pipes_.inW, data.data() + inDone_, data.size() - inDone_);
  if (n > 0) inDone_ += static_cast<size_t>(n);
  if ((n < 0 && errno != EAGAIN && errno != EINTR) || inDone_ >= data.size()) closeFd(pipes_.inW);
}

// Sends the piece at the front of the queue. An empty piece is not written but still reported to
// the queue as 0 bytes, so that the queue can move on. A true result from written() closes the
// back channel, and what is still queued is dropped with it.
void Loop::writeBack() {
  const std::string& piece = queue_.front();
  ssize_t n = piece.empty() ? 0 : write(pipes_.backW, piece.data(), piece.size());
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (n < 0) {
    session_.log().notes.push_back(std::string("back channel: ") + std::strerror(errno));
    closeFd(pipes_.backW);
    queue_.clear();
    return;
  }
  if (queue_.written(static_cast<size_t>(n), Clock::now())) {
    closeFd(pipes_.backW);
    queue_.clear();
  }
}

void Loop::run(Clock::time_point deadline) {
  // Without data the write end is closed at once, so the child reads end of file instead of
  // waiting.
  if (pipes_.inW >= 0 && options_.stdinData.empty()) closeFd(pipes_.inW);
  while (pipes_.outR >= 0 || pipes_.errR >= 0) {
    auto now = Clock::now();
    if (now >= deadline) {
      result_.timedOut = true;
      break;
    }
    // 0 means a piece is due now, a positive value is the time until the queue needs another look,
    // and a negative one leaves the deadline as the only limit.
    int wait = pipes_.backW >= 0 ? queue_.waitMs(now, unreadIn(pipes_.backW)) : -1;
    std::vector<pollfd> fds;
    if (pipes_.outR >= 0) fds.push_back({pipes_.outR, POLLIN, 0});
    if (pipes_.errR >= 0) fds.push_back({pipes_.errR, POLLIN, 0});
    if (pipes_.inW >= 0) fds.push_back({pipes_.inW, POLLOUT, 0});
    if (wait == 0) fds.push_back({pipes_.backW, POLLOUT, 0});
    // The cast rounds down, so 1 ms is added; otherwise poll would be called with 0 over and over
    // in the last millisecond.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1;
    int timeout = wait > 0 && wait < left ? wait : static_cast<int>(left);
    if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) break;
    for (const pollfd& p : fds) {
      // Any event counts, not just POLLIN or POLLOUT: a hang-up has to reach the read that returns
      // 0 and closes the descriptor, or the loop would spin on it.
      if (!p.revents) continue;
      if (p.fd == pipes_.outR)
        readOut();
      else if (p.fd == pipes_.errR)
        readErr();
      else if (p.fd == pipes_.inW)
        writeIn();
      else if (p.fd == pipes_.backW)
        writeBack();
    }
  }
  session_.finish();
  // Assigns only the SessionLog base, so out, err and timedOut keep their values. finish() must
  // come first, because it computes the trailer.
  static_cast<SessionLog&>(result_) = session_.log();
}

}  // namespace

HarnessResult runHarness(const Description& d, const HarnessOptions& o) {
  HarnessResult result;
  // Writing to a pipe whose reader has gone then fails with EPIPE, which writeIn and writeBack
  // handle, instead of ending this process. The setting is process-wide and stays after the run.
  signal(SIGPIPE, SIG_IGN);
  Pipes pipes;
  ChildSpec spec;
  spec.argv = o.argv;
  spec.env = o.env;
  spec.inheritEnv = o.inheritEnv;
  spec.workDir = o.workDir;
  if (!openChildStreams(o, pipes, spec, result.startError)) return result;
  // Zero, negative or very large values become one day, which in milliseconds (86400000) still
  // fits the int that poll takes.
  const double seconds =
      o.timeoutSeconds > 0 && o.timeoutSeconds < 86400 ? o.timeoutSeconds : 86400;
  auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  pid_t pid = startChild(spec, result.startError);
  if (pid < 0) return result;
  // The child's ends belong to it now.
  closeFd(pipes.outW);
  closeFd(pipes.errW);
  // While this process held a read end, writing to a child that had closed fd 3 would not fail;
  // likewise an open outW would keep end of file from ever arriving on outR.
  closeFd(pipes.backR);
  closeFd(pipes.inR);
  Loop(d, o, pipes, result).run(deadline);
  // A child can close its outputs and go on running, so it gets what is left of the same deadline.
  auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // The back channel stays open until the child is gone, as a backend keeps it.
  reapChild(pid, result.timedOut ? 0 : static_cast<int>(left > 0 ? left : 0), result.exitCode,
            result.signal, result.timedOut);
  return result;
}

// The order of the cases matters: a child killed at the deadline also has a signal set, and must
// be reported as timed out.
std::string harnessReport(const Description& d, const HarnessResult& r) {
  std::string out = formatReport(d, r, "npa-sim: ");
  if (!r.startError.empty())
    out += "npa-sim: " + r.startError + "\n";
  else if (r.timedOut)
    out += "npa-sim: the program did not end in time and was killed\n";
  else if (r.signal)
    out += "npa-sim: the program was ended by signal " + std::to_string(r.signal) + "\n";
  else
    out += "npa-sim: the program exited with status " + std::to_string(r.exitCode) + "\n";
  return out;
}

}  // namespace npasim
