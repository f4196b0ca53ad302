// The UDP mode, with a small client in the test: answer datagrams, their
// headers and sequence numbers, acknowledgements, drops, repeats, strays.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>

#include "sim/Bytes.h"
#include "sim/ChildProcess.h"
#include "sim/DescriptionParser.h"
#include "sim/Requests.h"
#include "sim/UdpPeer.h"
#include "support/Files.h"
#include "support/NetNamespace.h"
#include "support/TempDir.h"

using namespace npasim;

namespace {

// Runs the peer on loopback and talks to it through a plain UDP client, comparing both what the
// client receives and what the peer recorded. The Udp fixture parses a description, starts a
// UdpPeer on a free port and points a Client at it. Each test sends request datagrams and gathers
// the answers until the line is quiet; the tests that look at the peer's record then call stop,
// which returns it. The last test starts the simulator program itself and checks its log file.
struct Received {
  std::string bytes;
  std::string from;  // "address:port"
};

// The socket is not connected: a connected one would take datagrams from the peer's own address
// and port only, and strays would never show up.
class Client {
 public:
  Client(const std::string& address, int port) {
    fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    peer_.sin_family = AF_INET;
    peer_.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, address.c_str(), &peer_.sin_addr);
  }
  ~Client() { close(fd_); }
  void send(const std::string& bytes) {
    sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&peer_), sizeof peer_);
  }
  // Every datagram until ms pass without one.
  std::vector<Received> receiveAll(int ms = 300) {
    std::vector<Received> out;
    pollfd p{fd_, POLLIN, 0};
    // The wait starts anew after each datagram, so ms must be longer than the longest pause
    // expected between two of them.
    while (poll(&p, 1, ms) > 0) {
      std::string buf(65536, '\0');
      sockaddr_in from{};
      socklen_t len = sizeof from;
      ssize_t n = recvfrom(fd_, &buf[0], buf.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
      if (n < 0) break;
      buf.resize(static_cast<size_t>(n));
      char host[INET_ADDRSTRLEN];
      inet_ntop(AF_INET, &from.sin_addr, host, sizeof host);
      out.push_back({buf, std::string(host) + ":" + std::to_string(ntohs(from.sin_port))});
    }
    return out;
  }

 private:
  int fd_ = -1;
  sockaddr_in peer_{};
};

// The request datagram as a network client sends it: the constant, the
// time of day in milliseconds (least significant byte first), the packet.
std::string requestDatagram(const std::string& npa, long shiftMs = 0) {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  // The shift is added before the cut to 32 bits, so a negative one gives a stamp in the past.
  uint32_t ms = static_cast<uint32_t>(static_cast<uint64_t>(tv.tv_sec) * 1000 +
                                      static_cast<uint64_t>(tv.tv_usec) / 1000 + shiftMs);
  std::string d("\x01\x00\x00\x31", 4);
  // Lowest byte first: 10000, which is 0x2710, goes out as 10 27 00 00.
  for (int i = 0; i < 4; ++i) d += static_cast<char>((ms >> (8 * i)) & 0xFF);
  return d + npa;
}

std::string ackFor(const std::string& datagram) {
  // Copies the token from bytes 2 to 5: an answer that starts 00 00 00 01 00 01 is acknowledged
  // with 01 03 00 01 00 01.
  return std::string("\x01\x03", 2) + datagram.substr(2, 4);
}

Description described(const std::string& text) {
  Description d;
  std::string error;
  EXPECT_TRUE(parseDescription(text, d, error)) << error;
  return d;
}

class Udp : public testing::Test {
 protected:
  void serve(const std::string& text) {
    description_ = described(text);
    peer_.reset(new UdpPeer(description_));
    std::string error;
    // Port 0 takes a free port, so the tests need not have the fixed one to themselves.
    ASSERT_TRUE(peer_->listen("127.0.0.1", 0, error)) << error;
    ASSERT_TRUE(peer_->start(error)) << error;
    client_.reset(new Client("127.0.0.1", peer_->port()));
  }
  std::string peerAddress() { return "127.0.0.1:" + std::to_string(peer_->port()); }

  // Declared before peer_, which keeps a reference to it: members are destroyed in reverse order,
  // so the peer goes first.
  Description description_;
  std::unique_ptr<UdpPeer> peer_;
  std::unique_ptr<Client> client_;
};

}  // namespace

TEST_F(Udp, AnswersWithNumberedDatagramsAndRecordsEachAcknowledgement) {
  serve("answer supplies lang 0\n data 01 02\n packets 1\n");
  client_->send(requestDatagram(suppliesRequest(0)));
  std::vector<Received> got = client_->receiveAll();
  ASSERT_EQ(got.size(), 2u);
  // After two zero bytes come the token 00 01 00 00 (first answer, datagram 0), the sequence
  // number 00 00, four zero bytes and the packet with the first data byte.
  EXPECT_EQ(toHex(got[0].bytes), "00 00 00 01 00 00 00 00 00 00 00 00 A5 00 03 20 E0 01");
  EXPECT_EQ(toHex(got[1].bytes), "00 00 00 01 00 01 00 01 00 00 00 00 A5 00 03 00 E0 02");
  EXPECT_EQ(got[0].from, peerAddress());
  for (const Received& r : got) client_->send(ackFor(r.bytes));
  // Nothing is expected here; the call gives the peer 100 ms to take both acknowledgements before
  // it is stopped.
  client_->receiveAll(100);
  UdpResult r = peer_->stop();
  EXPECT_TRUE(r.mismatches.empty()) << (r.mismatches.empty() ? "" : r.mismatches[0]);
  EXPECT_EQ(r.requests, std::vector<std::string>{suppliesRequest(0)});
  ASSERT_EQ(r.acks.size(), 2u);
  EXPECT_EQ(toHex(r.acks[0]), "01 03 00 01 00 00");
  EXPECT_EQ(toHex(r.acks[1]), "01 03 00 01 00 01");
  // One request, two datagrams sent and two acknowledgements, in that order.
  ASSERT_EQ(r.events.size(), 5u);
  EXPECT_EQ(r.events[0].kind, UdpEvent::Kind::Request);
  EXPECT_EQ(r.events[1].kind, UdpEvent::Kind::Sent);
  EXPECT_EQ(r.events[3].kind, UdpEvent::Kind::Ack);
}

TEST_F(Udp, DropsRepeatsAndSendsStraysFromAnotherPortAsTold) {
  // One data byte per packet makes three chunks. The order sends chunk 1 from another port and
  // chunk 2 twice.
  serve("answer supplies\n data 01 02 03\n packets 1\n datagrams 0 stray:1 2 2\n");
  client_->send(requestDatagram(suppliesRequest(3)));
  std::vector<Received> got = client_->receiveAll();
  ASSERT_EQ(got.size(), 4u);
  std::vector<std::string> sequences;
  // Bytes 6 and 7 hold the sequence number, which is the chunk's index, so the repeated chunk
  // shows 00 02 twice.
  for (const Received& r : got) sequences.push_back(toHex(r.bytes.substr(6, 2)));
  EXPECT_EQ(sequences, (std::vector<std::string>{"00 00", "00 01", "00 02", "00 02"}));
  EXPECT_EQ(got[0].from, peerAddress());
  EXPECT_NE(got[1].from, peerAddress());
  // The first ten characters are the address and the colon, so only the port differs.
  EXPECT_EQ(got[1].from.substr(0, 10), "127.0.0.1:");
  EXPECT_EQ(got[3].from, peerAddress());
  UdpResult r = peer_->stop();
  EXPECT_EQ(r.sent.size(), 4u);
  EXPECT_EQ(r.events[2].kind, UdpEvent::Kind::Stray);
}

TEST_F(Udp, SendsAStrayFromAnotherAddress) {
  serve("answer supplies\n data 01\n datagrams stray:0\n stray-from 127.0.0.9\n");
  client_->send(requestDatagram(suppliesRequest(0)));
  std::vector<Received> got = client_->receiveAll();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].from.substr(0, 10), "127.0.0.9:");
}

TEST_F(Udp, SendsBareDatagramsWithoutTheNetworkHeader) {
  serve("answer supplies\n raw A5 00\n bare\n");
  client_->send(requestDatagram(suppliesRequest(0)));
  std::vector<Received> got = client_->receiveAll();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(toHex(got[0].bytes), "A5 00");
}

TEST_F(Udp, WaitsItsDelayBeforeTheFirstDatagram) {
  serve("answer supplies\n data 01\n delay 300\n");
  auto start = std::chrono::steady_clock::now();
  client_->send(requestDatagram(suppliesRequest(0)));
  // The quiet time has to exceed the delay of 300 ms, or the call would return before the first
  // datagram.
  std::vector<Received> got = client_->receiveAll(600);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

TEST_F(Udp, ReportsABadHeaderAStaleStampAnUnknownAckAndStrayBytes) {
  // A silent answer sends no datagram, so no token exists that the acknowledgement below could
  // match.
  serve("answer supplies\n silent\n");
  std::string bad = requestDatagram(suppliesRequest(0));
  bad[3] = 0x32;
  client_->send(bad);
  // An hour back, far beyond the tolerance of 60000 ms.
  client_->send(requestDatagram(suppliesRequest(0), -3600 * 1000));
  client_->send(std::string("\x01\x03\x09\x09\x09\x09", 6));
  client_->send(std::string("\x02", 1));
  client_->receiveAll(150);
  UdpResult r = peer_->stop();
  // One mismatch for each of the four datagrams, in the order they were sent. Using the answer a
  // second time is not a mismatch.
  ASSERT_EQ(r.mismatches.size(), 4u);
  EXPECT_NE(r.mismatches[0].find("has the header 01 00 00 32"), std::string::npos);
  // The number is cut short because some milliseconds pass on the way: -3600000 and -3600042 both
  // fit.
  EXPECT_NE(r.mismatches[1].find("time stamp is -36000"), std::string::npos) << r.mismatches[1];
  EXPECT_NE(r.mismatches[2].find("acknowledgement 01 03 09 09 09 09 is for no datagram"),
            std::string::npos);
  EXPECT_NE(r.mismatches[3].find("neither a request nor an acknowledgement"), std::string::npos);
}

TEST(UdpCommandLine, ListensOnTheNpaPortAndLogsEveryDatagram) {
  std::string why;
  // The program listens on the fixed port, which is sure to be free in a network namespace of the
  // test's own.
  if (!testsupport::enterPrivateNetNamespace(&why)) GTEST_SKIP() << why;
  testsupport::TempDir tmp;
  testsupport::writeFile(tmp.file("p.desc"), "answer supplies\n data 01\n");
  int out[2];
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  ChildSpec spec;
  spec.argv = {NPA_SIM_PROGRAM, "udp", "--log", tmp.file("log"), "127.0.0.5", tmp.file("p.desc")};
  spec.fds = {{1, out[1]}};
  std::string error;
  pid_t pid = startChild(spec, error);
  ASSERT_GT(pid, 0) << error;
  // With the parent's copy of the write end closed, the read below sees end of file if the program
  // dies early.
  close(out[1]);
  // Wait for its "listening" line.
  char buf[256];
  pollfd p{out[0], POLLIN, 0};
  // A datagram sent before the program has bound its socket would be lost, so the client waits for
  // its first output.
  ASSERT_GT(poll(&p, 1, 10000), 0);
  ASSERT_GT(read(out[0], buf, sizeof buf), 0);
  Client client("127.0.0.5", kNpaUdpPort);
  client.send(requestDatagram(suppliesRequest(0)));
  std::vector<Received> got = client.receiveAll();
  ASSERT_EQ(got.size(), 1u);
  client.send(ackFor(got[0].bytes));
  client.receiveAll(100);
  kill(pid, SIGTERM);
  int code = -1, sig = 0;
  bool timedOut = false;
  reapChild(pid, 10000, code, sig, timedOut);
  close(out[0]);
  EXPECT_EQ(code, 0);
  std::string log = testsupport::readFile(tmp.file("log"));
  EXPECT_NE(log.find(" ms request 127.0.0.1:"), std::string::npos) << log;
  EXPECT_NE(log.find(" ms sent 127.0.0.1:"), std::string::npos) << log;
  EXPECT_NE(log.find(" ms ack 127.0.0.1:"), std::string::npos) << log;
  // Token 00 01 00 00: the first answer, datagram 0.
  EXPECT_NE(log.find(": 01 03 00 01 00 00\n"), std::string::npos) << log;
}
