// The fake agent of SNMPFakeAgent.h on a real UDP socket (ADDRESS:161, in
// a network namespace of the test's own), for tests of the exchange over
// the network link: each answer can be held back, repeated, preceded by
// another request's answer or replaced by an error.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SNMPFakeAgent.h"

namespace snmptest {

// One datagram the agent sends, after waiting delayMs.
struct Send {
  Bytes bytes;
  int delayMs = 0;
};
using UdpBehaviour =
    std::function<void(int number, const Request&, const Bytes& answer, std::vector<Send>&)>;

class UdpAgent {
 public:
  UdpAgent(std::string address, Mib objects, UdpBehaviour how = nullptr)
      : mib(std::move(objects)), behaviour(std::move(how)) {
    sock_ = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(161);
    inet_pton(AF_INET, address.c_str(), &at.sin_addr);
    bound_ = sock_ >= 0 && bind(sock_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
    if (bound_) thread_ = std::thread([this] { serve(); });
  }
  ~UdpAgent() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (sock_ >= 0) close(sock_);
  }
  UdpAgent(const UdpAgent&) = delete;
  UdpAgent& operator=(const UdpAgent&) = delete;

  bool listening() const { return bound_; }
  std::vector<Request> requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

  const Mib mib;
  const UdpBehaviour behaviour;

 private:
  void serve() {
    while (!stop_) {
      pollfd p{sock_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      unsigned char area[6144];
      sockaddr_in from{};
      socklen_t length = sizeof from;
      ssize_t got =
          recvfrom(sock_, area, sizeof area, 0, reinterpret_cast<sockaddr*>(&from), &length);
      Request request;
      if (got <= 0 || !decodeRequest(Bytes(area, area + got), request)) continue;
      int number = 0;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        number = static_cast<int>(requests_.size());
        requests_.push_back(request);
      }
      std::vector<Send> sends;
      Bytes answer = agentAnswer(mib, request);
      if (behaviour)
        behaviour(number, request, answer, sends);
      else
        sends.push_back({answer, 0});
      for (const Send& s : sends) {
        if (s.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(s.delayMs));
        sendto(sock_, s.bytes.data(), s.bytes.size(), 0, reinterpret_cast<sockaddr*>(&from),
               length);
      }
    }
  }

  int sock_ = -1;
  bool bound_ = false;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Request> requests_;
};

}  // namespace snmptest
