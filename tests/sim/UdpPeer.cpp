// The UDP loop of the simulated network printer.
#include "sim/UdpPeer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <system_error>

#include "sim/AnswerEncoder.h"
#include "sim/Bytes.h"

namespace npasim {
namespace {

using Clock = std::chrono::steady_clock;
// Runs the printer's side of the UDP exchange. UdpPeer owns the bound socket and hands it to a
// UdpLoop, either on the caller's thread through serve or on its own thread between start and
// stop. The loop polls the socket, sorts each datagram into request, acknowledgement or other,
// lets the Session choose an answer and queues that answer's datagrams with the times they are
// due. Tokens of queued datagrams are remembered so that acknowledgements can be matched to them.
// At the end the session's log and the loop's own records are returned as one result.
constexpr size_t kRequestHeaderSize = 8;
// The bytes 01 03 and the four bytes of the token.
constexpr size_t kAckSize = 6;
// Larger than a UDP payload can be, so recvfrom does not cut a datagram short.
constexpr size_t kMaxDatagram = 65536;
// A request whose time stamp is further than this from the clock here is
// reported: both ends run on the same machine.
constexpr long kStampToleranceMs = 60000;

std::string peerText(const sockaddr_in& a) {
  char host[INET_ADDRSTRLEN] = "";
  inet_ntop(AF_INET, &a.sin_addr, host, sizeof host);
  return std::string(host) + ":" + std::to_string(ntohs(a.sin_port));
}

bool bindUdp(const std::string& address, int port, int& fd, std::string& error) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, address.c_str(), &a.sin_addr) != 1) {
    error = address + " is not an IPv4 address";
    return false;
  }
  fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    // The message is built before close, which may change errno.
    error = "bind " + address + ":" + std::to_string(port) + ": " + std::strerror(errno);
    if (fd >= 0) close(fd);
    fd = -1;
    return false;
  }
  return true;
}

// The request's stamp against the time of day here, in milliseconds modulo
// 2^32 as the client counts it.
long stampOffsetMs(const std::string& d) {
  uint32_t stamp = 0;
  // Bytes 4 to 7 hold the stamp, least significant first, so the loop goes from 7 down: 10 27 00
  // 00 gives 0x2710, 10000 ms.
  for (int i = 3; i >= 0; --i) stamp = (stamp << 8) | static_cast<unsigned char>(d[4 + i]);
  timeval tv{};
  gettimeofday(&tv, nullptr);
  uint32_t now = static_cast<uint32_t>(static_cast<uint64_t>(tv.tv_sec) * 1000 +
                                       static_cast<uint64_t>(tv.tv_usec) / 1000);
  // The unsigned difference wraps and the signed cast turns it into the short way round: a stamp
  // of 5 against a clock of 4294967290 gives 11, not minus four billion.
  return static_cast<int32_t>(stamp - now);
}

struct Outgoing {
  Clock::time_point due;
  std::string bytes;
  sockaddr_in to{};
  bool stray = false;
  // Empty means the address the peer listens on, with another port.
  std::string strayFrom;
};

// The state of one run. It owns the stray sockets and closes them, while the main socket stays
// with UdpPeer. The session is told not to expect mode packets, which datagrams do not carry.
class UdpLoop {
 public:
  UdpLoop(const Description& d, int socket, const std::string& address,
          const std::function<void(const UdpEvent&)>& onEvent)
      : session_(d, false), socket_(socket), address_(address), onEvent_(onEvent) {}
  ~UdpLoop() {
    for (auto& kv : straySockets_) close(kv.second);
  }
  UdpResult run(int stopFd, double seconds);

 private:
  void receive();
  void onRequest(const std::string& d, const sockaddr_in& from);
  void onAck(const std::string& d);
  void send(const Outgoing& o);
  void record(UdpEvent::Kind kind, const std::string& bytes, const std::string& peer);
  int straySocket(const std::string& address);

  Session session_;
  int socket_;
  std::string address_;
  // A reference, so the function must outlive the loop; serve builds and runs the loop within one
  // expression.
  const std::function<void(const UdpEvent&)>& onEvent_;
  Clock::time_point start_ = Clock::now();
  std::deque<Outgoing> outgoing_;
  std::map<std::string, int> straySockets_;
  // Kept for the whole run, so a late or repeated acknowledgement still finds its token.
  std::set<std::string> sentTokens_;
  // Goes up before each answer is queued, so the first answer has 1 in the upper half of its
  // tokens.
  uint16_t exchange_ = 0;
  UdpResult result_;
};

void UdpLoop::record(UdpEvent::Kind kind, const std::string& bytes, const std::string& peer) {
  UdpEvent e;
  e.kind = kind;
  e.bytes = bytes;
  e.peer = peer;
  e.ms = static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count());
  result_.events.push_back(e);
  if (onEvent_) onEvent_(e);
}

// Port 0 makes the kernel pick a port other than the listening one. The socket is kept for later
// strays from the same address. A failed bind is kept as -1, so it is noted once and later strays
// from there are dropped.
int UdpLoop::straySocket(const std::string& address) {
  auto it = straySockets_.find(address);
  if (it != straySockets_.end()) return it->second;
  int fd = -1;
  std::string error;
  if (!bindUdp(address, 0, fd, error)) session_.log().notes.push_back("stray datagram: " + error);
  straySockets_[address] = fd;
  return fd;
}

// A datagram that cannot be sent leaves a note at most and appears in neither sent nor the events.
void UdpLoop::send(const Outgoing& o) {
  int fd = o.stray ? straySocket(o.strayFrom.empty() ? address_ : o.strayFrom) : socket_;
  if (fd < 0) return;
  if (sendto(fd, o.bytes.data(), o.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&o.to),
             sizeof o.to) < 0) {
    session_.log().notes.push_back(std::string("sendto: ") + std::strerror(errno));
    return;
  }
  result_.sent.push_back(o.bytes);
  record(o.stray ? UdpEvent::Kind::Stray : UdpEvent::Kind::Sent, o.bytes, peerText(o.to));
}

// A wrong header or stamp is only reported and the request is still answered. receive passes on
// more than eight bytes, so the header and stamp can be read without a length check.
void UdpLoop::onRequest(const std::string& d, const sockaddr_in& from) {
  result_.requestDatagrams.push_back(d);
  // The explicit length is needed because the text contains zero bytes.
  static const std::string kHeader("\x01\x00\x00\x31", 4);
  const std::string seen = "request datagram " + std::to_string(result_.requestDatagrams.size());
  if (d.compare(0, 4, kHeader) != 0)
    session_.log().mismatches.push_back(seen + " has the header " + toHex(d.substr(0, 4)));
  long offset = stampOffsetMs(d);
  if (offset > kStampToleranceMs || offset < -kStampToleranceMs) {
    session_.log().mismatches.push_back(seen + ": its time stamp is " + std::to_string(offset) +
                                        " ms away from the time of day");
  }
  const Answer* a = session_.onRequest(d.substr(kRequestHeaderSize));
  if (!a) return;
  ++exchange_;
  std::vector<DatagramStep> steps = a->datagramOrder;
  // Without an order of its own, an answer sends each chunk once, from first to last.
  if (steps.empty()) {
    for (size_t i = 0; i < a->datagramChunks.size(); ++i) steps.push_back(DatagramStep{i, false});
  }
  // The gap adds up from one datagram to the next: a delay of 300 and a gap of 20 give 300, 320
  // and 340 ms.
  auto due = Clock::now() + std::chrono::milliseconds(a->delayMs);
  for (const DatagramStep& s : steps) {
    Outgoing o;
    o.due = due;
    o.to = from;
    o.stray = s.stray;
    o.strayFrom = a->strayFrom;
    // The token tells the answer and the datagram apart in the acknowledgements.
    const uint32_t token =
        (static_cast<uint32_t>(exchange_) << 16) | static_cast<uint16_t>(s.index);
    const std::string& chunk = a->datagramChunks[s.index];
    o.bytes = a->bare ? chunk : answerDatagram(token, static_cast<uint16_t>(s.index), chunk);
    // Bytes 2 to 5 are where an answer datagram carries its token and what a client copies into
    // its acknowledgement. A shorter bare datagram has no such bytes.
    if (o.bytes.size() >= kAckSize) sentTokens_.insert(o.bytes.substr(2, 4));
    outgoing_.push_back(o);
    due += std::chrono::milliseconds(a->gapMs);
  }
}

void UdpLoop::onAck(const std::string& d) {
  result_.acks.push_back(d);
  if (sentTokens_.count(d.substr(2, 4)) == 0) {
    session_.log().mismatches.push_back("acknowledgement " + toHex(d) +
                                        " is for no datagram that was sent");
  }
}

void UdpLoop::receive() {
  std::string buf(kMaxDatagram, '\0');
  sockaddr_in from{};
  socklen_t len = sizeof from;
  ssize_t n = recvfrom(socket_, &buf[0], buf.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
  if (n < 0) return;
  buf.resize(static_cast<size_t>(n));
  // An acknowledgement is exactly six bytes. Otherwise nine bytes or more count as a request, the
  // header and at least one byte after it, and the rest is a mismatch.
  const bool isAck = buf.size() == kAckSize && buf[0] == 0x01 && buf[1] == 0x03;
  const bool isRequest = buf.size() > kRequestHeaderSize && !isAck;
  // Recorded before it is handled, so a request stands before its answers in the events.
  record(isAck       ? UdpEvent::Kind::Ack
         : isRequest ? UdpEvent::Kind::Request
                     : UdpEvent::Kind::Other,
         buf, peerText(from));
  if (isAck)
    onAck(buf);
  else if (isRequest)
    onRequest(buf, from);
  else
    session_.log().mismatches.push_back("datagram " + toHex(buf) +
                                        " is neither a request nor an acknowledgement");
}

UdpResult UdpLoop::run(int stopFd, double seconds) {
  // The cap of a day, 86400000 ms, keeps the wait within the int that poll takes.
  const auto end = start_ + std::chrono::milliseconds(
                                static_cast<long>((seconds < 86400 ? seconds : 86400) * 1000));
  for (;;) {
    auto now = Clock::now();
    while (!outgoing_.empty() && outgoing_.front().due <= now) {
      send(outgoing_.front());
      outgoing_.pop_front();
    }
    long wait = -1;
    // The cast rounds down, so without the extra millisecond a datagram due in 0.4 ms would give a
    // wait of 0 and the loop would spin.
    if (!outgoing_.empty())
      wait = std::chrono::duration_cast<std::chrono::milliseconds>(outgoing_.front().due - now)
                 .count() +
             1;
    if (seconds >= 0) {
      if (now >= end) break;
      long left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count() + 1;
      if (wait < 0 || left < wait) wait = left;
    }
    // revents start at zero, so after an interrupted poll neither check below fires and the loop
    // goes round again.
    pollfd fds[2] = {{socket_, POLLIN, 0}, {stopFd, POLLIN, 0}};
    if (poll(fds, stopFd >= 0 ? 2 : 1, static_cast<int>(wait)) < 0 && errno != EINTR) break;
    if (fds[0].revents & POLLIN) receive();
    if (stopFd >= 0 && fds[1].revents) break;
  }
  // Must come before the log is copied, since it can still add mismatches and the trailer.
  session_.finish();
  // Assigns only the SessionLog part of the result; events, acks and sent are already in place.
  static_cast<SessionLog&>(result_) = session_.log();
  return result_;
}

}  // namespace

const char* eventName(UdpEvent::Kind kind) {
  switch (kind) {
    case UdpEvent::Kind::Request:
      return "request";
    case UdpEvent::Kind::Ack:
      return "ack";
    case UdpEvent::Kind::Other:
      return "other";
    case UdpEvent::Kind::Sent:
      return "sent";
    case UdpEvent::Kind::Stray:
      return "stray";
  }
  return "other";
}

UdpPeer::UdpPeer(const Description& d) : description_(d) {}

// The thread is joined before the socket it polls is closed, and because destroying a joinable
// std::thread ends the program.
UdpPeer::~UdpPeer() {
  if (thread_.joinable()) stop();
  if (socket_ >= 0) close(socket_);
}

bool UdpPeer::listen(const std::string& address, int port, std::string& error) {
  address_ = address;
  return bindUdp(address, port, socket_, error);
}

int UdpPeer::port() const {
  sockaddr_in a{};
  socklen_t len = sizeof a;
  // Asks the kernel, since after listening on port 0 only it knows the port.
  if (socket_ < 0 || getsockname(socket_, reinterpret_cast<sockaddr*>(&a), &len) != 0) return 0;
  return ntohs(a.sin_port);
}

UdpResult UdpPeer::serve(int stopFd, double seconds,
                         const std::function<void(const UdpEvent&)>& onEvent) {
  return UdpLoop(description_, socket_, address_, onEvent).run(stopFd, seconds);
}

bool UdpPeer::start(std::string& error) {
  if (socket_ < 0) {
    error = "listen first";
    return false;
  }
  if (pipe2(stopPipe_, O_CLOEXEC) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  try {
    // The thread alone writes threadResult_ and stop reads it after the join, so no lock is
    // needed.
    thread_ = std::thread([this] { threadResult_ = serve(stopPipe_[0], -1, nullptr); });
  } catch (const std::system_error& e) {
    error = std::string("thread: ") + e.what();
    return false;
  }
  return true;
}

// A second call finds no thread and returns the same result again.
UdpResult UdpPeer::stop() {
  if (!thread_.joinable()) return threadResult_;
  // One byte makes the read end readable, which ends the poll in run.
  char c = 1;
  (void)!write(stopPipe_[1], &c, 1);
  thread_.join();
  close(stopPipe_[0]);
  close(stopPipe_[1]);
  stopPipe_[0] = stopPipe_[1] = -1;
  return threadResult_;
}

}  // namespace npasim
