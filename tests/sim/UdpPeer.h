// The simulated network printer: answers NPA request datagrams on UDP (port
// 9300 by default) from a description, records every datagram it gets (the
// acknowledgements byte for byte), and can drop, repeat, delay or send a
// datagram from another port or address.
#pragma once
#include <netinet/in.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "sim/Description.h"
#include "sim/Session.h"

namespace npasim {

constexpr int kNpaUdpPort = 9300;

struct UdpEvent {
  enum class Kind { Request, Ack, Other, Sent, Stray };
  Kind kind = Kind::Other;
  std::string bytes;  // the whole datagram
  std::string peer;   // "127.0.0.1:40000": where it came from or went to
  long ms = 0;        // since the peer started serving
};

// "request", "ack", "other", "sent", "stray".
const char* eventName(UdpEvent::Kind kind);

// What the printer saw: the NPA requests in SessionLog::requests (without
// their 8-byte network header), and every datagram in and out.
struct UdpResult : SessionLog {
  std::vector<UdpEvent> events;
  std::vector<std::string> requestDatagrams;  // as received, header included
  std::vector<std::string> acks;              // every acknowledgement, as received
  std::vector<std::string> sent;              // every answer datagram sent, strays included
};

class UdpPeer {
 public:
  explicit UdpPeer(const Description& description);
  ~UdpPeer();
  UdpPeer(const UdpPeer&) = delete;
  UdpPeer& operator=(const UdpPeer&) = delete;

  // Binds address:port (an IPv4 address such as 127.0.0.5; port 0: any).
  bool listen(const std::string& address, int port, std::string& error);
  // The port it listens on, 0 before listen.
  int port() const;
  // Serves on a thread of its own until stop().
  bool start(std::string& error);
  UdpResult stop();
  // Serves on this thread until stopFd is readable or seconds pass (< 0:
  // no limit); onEvent, when given, sees every datagram as it goes.
  UdpResult serve(int stopFd, double seconds, const std::function<void(const UdpEvent&)>& onEvent);

 private:
  const Description& description_;
  std::string address_;
  int socket_ = -1;
  int stopPipe_[2] = {-1, -1};
  std::thread thread_;
  UdpResult threadResult_;
};

}  // namespace npasim
