// The CUPS backend mode: job data in, answers out through libcups's back
// channel, side-channel requests answered as a USB backend would.
#include "sim/Backend.h"

#include <cups/backend.h>
#include <cups/sidechannel.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "sim/ChunkQueue.h"
#include "sim/DescriptionParser.h"
#include "sim/Report.h"

namespace npasim {
namespace {

using Clock = std::chrono::steady_clock;
// Acts as a CUPS backend that plays a printer from a description: it reads the job, matches its
// segments against the description and sends the answers back. runBackend settles the settings,
// loads the description and runs one Job, whose single loop waits for input, for side-channel
// requests and for the moment the next queued piece is due. Segments go from the stream to the
// session, and the answers go through the queue to the back channel. What the session logged
// becomes the report on stderr, the optional log file and the exit status.
constexpr int kBackChannelFd = 3;
constexpr int kSideChannelFd = 4;
constexpr double kWriteTimeout = 1.0;
const char kDeviceId[] = "MFG:VELDORA;MDL:npa-sim;CMD:NPA;";

std::string baseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string queryValue(const std::string& uri, const std::string& key) {
  size_t q = uri.find('?');
  if (q == std::string::npos) return "";
  std::string query = uri.substr(q + 1);
  size_t at = 0;
  while (at <= query.size()) {
    size_t amp = query.find('&', at);
    std::string pair = query.substr(at, amp == std::string::npos ? std::string::npos : amp - at);
    // Comparing with the "=" included matches the whole key, so "log" does not match "logfile=x".
    // The first match wins and its value is returned without percent-decoding.
    if (pair.compare(0, key.size() + 1, key + "=") == 0) return pair.substr(key.size() + 1);
    if (amp == std::string::npos) break;
    at = amp + 1;
  }
  return "";
}

// npasim:/path, npasim:///path or npasim://host/path.
std::string npasimPath(const std::string& uri) {
  const std::string scheme = "npasim:";
  if (uri.compare(0, scheme.size(), scheme) != 0) return "";
  // Without a "?" the count becomes a huge number, which substr takes as the rest of the string.
  std::string rest = uri.substr(scheme.size(), uri.find('?') - scheme.size());
  if (rest.compare(0, 2, "//") == 0) {
    size_t slash = rest.find('/', 2);
    // The search starts behind the two slashes: "//host/a" and "///a" both give "/a", while
    // "//host" has no path and gives an empty string.
    rest = slash == std::string::npos ? "" : rest.substr(slash);
  }
  return rest;
}

// The log never holds the user:password part of a device URI.
std::string withoutUserInfo(const std::string& uri) {
  size_t start = uri.find("://");
  if (start == std::string::npos) return uri;
  start += 3;
  size_t end = uri.find_first_of("/?", start);
  size_t at = uri.rfind('@', end == std::string::npos ? std::string::npos : end);
  if (at == std::string::npos || at < start) return uri;
  return uri.substr(0, start) + uri.substr(at + 1);
}

bool sideChannelOpen() {
  // Asking for the descriptor's flags reads nothing and fails when the descriptor is not open.
  return fcntl(kSideChannelFd, F_GETFD) >= 0;
}

void answerSideChannel() {
  cups_sc_command_t command;
  cups_sc_status_t status;
  char data[2048];
  int length = sizeof data;
  // run calls this only after poll has reported input, so the read need not wait.
  if (cupsSideChannelRead(&command, &status, data, &length, 0.0) != 0) return;
  std::string reply;
  cups_sc_status_t result = CUPS_SC_STATUS_OK;
  switch (command) {
    // Both are confirmed with an empty OK reply and nothing else is done.
    case CUPS_SC_CMD_DRAIN_OUTPUT:
    case CUPS_SC_CMD_SOFT_RESET:
      break;
    case CUPS_SC_CMD_GET_BIDI:
      reply = std::string(1, static_cast<char>(CUPS_SC_BIDI_SUPPORTED));
      break;
    case CUPS_SC_CMD_GET_STATE:
      reply = std::string(1, static_cast<char>(CUPS_SC_STATE_ONLINE));
      break;
    case CUPS_SC_CMD_GET_DEVICE_ID:
      reply = kDeviceId;
      break;
    default:
      // The request is still answered, so a filter gets a status instead of waiting for its
      // timeout.
      result = CUPS_SC_STATUS_NOT_IMPLEMENTED;
      break;
  }
  cupsSideChannelWrite(command, result, reply.data(), static_cast<int>(reply.size()), 1.0);
}

long unreadInBackChannel() {
  int n = 0;
  // The count tells the queue how much the filter has yet to read; -1 stands for a count that
  // could not be had.
  return ioctl(kBackChannelFd, FIONREAD, &n) == 0 ? n : -1;
}

// One print job on a single thread. The stream, the queue and the two open flags are changed only
// from run and the two methods it calls, so they need no locking.
class Job {
 public:
  Job(const Description& d, int input) : session_(d, true), input_(input) {
    backOpen_ = fcntl(kBackChannelFd, F_GETFD) >= 0;
  }
  void run();
  Session& session() { return session_; }

 private:
  void readInput();
  void writeBack();

  Session session_;
  RequestStream stream_;
  ChunkQueue queue_;
  int input_;
  bool inputOpen_ = true;
  bool backOpen_;
};

void Job::readInput() {
  char buf[4096];
  ssize_t n = read(input_, buf, sizeof buf);
  // Neither error ends the job; the loop in run polls again.
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  Segment s;
  if (n <= 0) {
    inputOpen_ = false;
    // Bytes left without a complete segment still go to the session, so that they are logged. No
    // answer is queued for them, as the input is over.
    if (stream_.rest(s)) session_.onSegment(s);
    return;
  }
  stream_.feed(std::string(buf, static_cast<size_t>(n)));
  // One read may complete several segments, or none, so the stream is emptied before the next
  // poll.
  while (stream_.next(s)) {
    const Answer* a = session_.onSegment(s);
    if (!a) continue;
    if (!backOpen_)
      session_.log().notes.push_back("no back channel for the answer");
    else
      queue_.push(*a, Clock::now());
  }
}

void Job::writeBack() {
  const std::string piece = queue_.front();
  // An empty piece is not written but still counted as written with 0 bytes, so that the queue can
  // move past it.
  ssize_t n = piece.empty() ? 0 : cupsBackChannelWrite(piece.data(), piece.size(), kWriteTimeout);
  if (n < 0) {
    session_.log().notes.push_back(std::string("back channel: ") + std::strerror(errno));
    // The rest of the queue is dropped after a failed write, but the channel stays open for
    // answers to later requests.
    queue_.clear();
    return;
  }
  if (queue_.written(static_cast<size_t>(n), Clock::now())) {
    // When the queue calls for it, the descriptor is really closed, so the reader sees the end of
    // the back channel. backOpen_ then keeps later answers out of the queue.
    close(kBackChannelFd);
    backOpen_ = false;
    queue_.clear();
  }
}

void Job::run() {
  bool side = sideChannelOpen();
  while (inputOpen_) {
    // 0 means a piece is due now, and -1 lets poll wait without a limit. With the back channel
    // closed nothing can fall due, so only input or a side-channel request wakes the loop.
    int wait = backOpen_ ? queue_.waitMs(Clock::now(), unreadInBackChannel()) : -1;
    if (wait == 0) {
      writeBack();
      continue;
    }
    // Built anew on each pass with revents at 0, so after an interrupted poll neither channel
    // looks ready.
    pollfd fds[2] = {{input_, POLLIN, 0}, {kSideChannelFd, POLLIN, 0}};
    if (poll(fds, side ? 2 : 1, wait) < 0 && errno != EINTR) break;
    // Any event counts, not just POLLIN, because a hang-up must reach read for the end of the
    // input to be noticed.
    if (fds[0].revents) readInput();
    if (side && (fds[1].revents & POLLIN)) answerSideChannel();
    // A filter that closed its end leaves nothing more to answer there.
    else if (side && fds[1].revents)
      side = false;
  }
  session_.finish();
}

void writeLog(const std::string& path, const std::string& text) {
  // Appending lets several jobs share one log. O_NOFOLLOW refuses a symbolic link as the last part
  // of the path, and a new file is open to its owner only.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    std::fprintf(stderr, "ERROR: npasim: cannot write the log %s: %s\n", path.c_str(),
                 std::strerror(errno));
    return;
  }
  size_t done = 0;
  while (done < text.size()) {
    // write may take only part of the text, so it goes on from where the last call stopped.
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  close(fd);
}

}  // namespace

BackendSettings backendSettings(const std::string& uri, const char* envDescription,
                                const char* envLog) {
  BackendSettings s;
  s.description =
      envDescription && *envDescription ? envDescription : queryValue(uri, "description");
  // The last choice, after the environment variable and the query value. An empty variable counts
  // as unset, and an empty result is reported by runBackend.
  if (s.description.empty()) s.description = npasimPath(uri);
  s.log = envLog && *envLog ? envLog : queryValue(uri, "log");
  return s;
}

int runBackend(int argc, char** argv) {
  const std::string name = baseName(argv[0]);
  // Without arguments CUPS asks a backend to list its devices, so one line is printed and no job
  // is run.
  if (argc == 1) {
    std::printf("direct %s \"VELDORA npa-sim\" \"Simulated NPA printer (npa-sim)\" \"%s\" \"\"\n",
                name.c_str(), kDeviceId);
    return CUPS_BACKEND_OK;
  }
  if (argc != 6 && argc != 7) {
    std::fprintf(stderr, "Usage: %s job-id user title copies options [file]\n", name.c_str());
    return CUPS_BACKEND_FAILED;
  }
  // Otherwise a write to a back channel whose reader has gone would kill the process instead of
  // returning an error.
  signal(SIGPIPE, SIG_IGN);
  const char* uriEnv = std::getenv("DEVICE_URI");
  const std::string uri = uriEnv && *uriEnv ? uriEnv : argv[0];
  BackendSettings settings =
      backendSettings(uri, std::getenv("NPASIM_DESCRIPTION"), std::getenv("NPASIM_LOG"));
  Description d;
  std::string error;
  if (settings.description.empty())
    error = "no description: set NPASIM_DESCRIPTION or use npasim:/path";
  else
    loadDescription(settings.description, d, error);
  if (!error.empty()) {
    std::fprintf(stderr, "ERROR: npasim: %s\n", error.c_str());
    return CUPS_BACKEND_FAILED;
  }
  // With six arguments the job comes on standard input; a seventh names a file to read instead.
  int input = 0;
  if (argc == 7 && (input = open(argv[6], O_RDONLY | O_CLOEXEC)) < 0) {
    std::fprintf(stderr, "ERROR: npasim: cannot open %s: %s\n", argv[6], std::strerror(errno));
    return CUPS_BACKEND_FAILED;
  }
  Job job(d, input);
  job.run();
  const SessionLog& log = job.session().log();
  std::string report = formatReport(d, log, "");
  std::string lines;
  size_t at = 0;
  while (at < report.size()) {
    size_t nl = report.find('\n', at);
    // CUPS reads the level from the start of each stderr line, so each report line needs its own
    // prefix.
    lines += "DEBUG: npasim: " + report.substr(at, nl - at) + "\n";
    at = nl + 1;
  }
  for (const std::string& m : log.mismatches) lines += "ERROR: npasim: mismatch: " + m + "\n";
  std::fputs(lines.c_str(), stderr);
  if (!settings.log.empty())
    writeLog(settings.log,
             "job " + std::string(argv[1]) + " " + withoutUserInfo(uri) + "\n" + report);
  // A mismatch fails the job even if all its data was read, so a test sees it in the job's
  // outcome.
  return log.mismatches.empty() ? CUPS_BACKEND_OK : CUPS_BACKEND_FAILED;
}

}  // namespace npasim
