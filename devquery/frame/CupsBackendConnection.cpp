// Standard output and the CUPS back channel as a device link.
#include "CupsBackendConnection.h"

#include <cups/sidechannel.h>
#include <poll.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Data.h"
#include "Logger.h"

namespace {

// Sends requests through standard output and waits for answers on descriptor 3. A read makes up to
// two attempts, and the first success shortens the time-out that later reads and drains use. A
// silent printer therefore costs about 10 seconds of polling at the default 5 seconds, but about
// 0.4 once it has answered.
constexpr int kBackChannelFd = 3;

// Rounds up so that a short wait does not become none: 0.0004 seconds gives 1 ms. The negated test
// also turns NaN into 0, and the upper limit keeps the conversion to int in range.
int timeoutMillis(double seconds) {
  if (!(seconds > 0)) return 0;
  double ms = std::ceil(seconds * 1000.0);
  return ms > 2147483647.0 ? 2147483647 : static_cast<int>(ms);
}

}  // namespace

CupsBackendConnection::~CupsBackendConnection() = default;

int CupsBackendConnection::doOpen() {
  return 0;
}

int CupsBackendConnection::doClose() {
  return 0;
}

int CupsBackendConnection::doWrite(Data* request) {
  Logger log("CupsBackendConnection", "doWrite");
  if (!request || request->size() <= 0 || !request->get()) return -1;
  size_t written = std::fwrite(request->get(), 1, static_cast<size_t>(request->size()), stdout);
  // Without the flush the request could sit in the stdio buffer while doRead waits for its answer.
  std::fflush(stdout);
  log.Log("Data Size = %d", request->size());
  log.Log("Data Written = %d", static_cast<int>(written));
  if (written == static_cast<size_t>(request->size())) return 0;
  // The answer to a drain carries no data; a scratch area keeps the
  // request's bytes as they are.
  std::vector<char> scratch(static_cast<size_t>(request->size()));
  // The call overwrites this with the reply's length, so it needs its own variable.
  int length = request->size();
  cups_sc_status_t status =
      cupsSideChannelDoRequest(CUPS_SC_CMD_DRAIN_OUTPUT, scratch.data(), &length, timeoutVal);
  return status == CUPS_SC_STATUS_OK ? 0 : -1;
}

long CupsBackendConnection::readOnce(unsigned char* buffer) {
  struct pollfd channel = {kBackChannelFd, POLLIN, 0};
  int ready;
  do {
    ready = poll(&channel, 1, timeoutMillis(timeoutVal));
  } while (ready < 0 && errno == EINTR);
  // With descriptor 3 closed, poll returns at once with POLLNVAL; that counts as nothing read.
  if (ready <= 0 || (channel.revents & POLLNVAL)) return ready < 0 ? -1 : 0;
  ssize_t got = cupsBackChannelRead(reinterpret_cast<char*>(buffer), kReadSize, timeoutVal);
  return static_cast<long>(got);
}

int CupsBackendConnection::doRead(Data& response) {
  Logger log("CupsBackendConnection", "doRead");
  unsigned char buffer[kReadSize];
  std::memset(buffer, 0, sizeof buffer);
  long got = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    got = readOnce(buffer);
    if (got > 0) {
      timeoutVal = kLaterReadTimeout;
      break;
    }
  }
  // Saved before the trace calls, which may change errno.
  int error = errno;
  log.Log("cupsBackChannelRead Response = %d, 0=%x, 1=%x 2=%x 3=%x 4=%x 5=%x",
          static_cast<int>(got), buffer[0], buffer[1], buffer[2], buffer[3], buffer[4], buffer[5]);
  if (got <= 0) {
    log.Log("%s", "----------------Data Size is ZERO ------\n");
    log.Log("Read Status =  %s", std::strerror(error));
    return -1;
  }
  log.Log("%s", "cupsBackChannelRead Got Valid response");
  response.assign(buffer, static_cast<int>(got > kReadSize ? kReadSize : got));
  return 0;
}
