// The link to a network printer: UDP datagrams to the host that the device
// URI names (or that DNS-SD gives for a "dnssd" URI) on the port of the
// protocol that uses the link. Only datagrams from that address and port
// are taken as answers.
#pragma once
#include <sys/socket.h>

#include <map>
#include <memory>
#include <string>

#include "Connection.h"
#include "URLResolver.h"

class NetworkConnection : public Connection {
 public:
  // Takes ownership of the resolvers (URI scheme -> resolver). Works out
  // the host; the only traffic here is a DNS-SD resolution.
  NetworkConnection(std::string deviceURI, std::map<std::string, URLResolver*> resolvers);
  ~NetworkConnection() override;

  // 0 when a socket is bound and the device address known, 10 otherwise.
  // The protocol back link must be set (its port is used).
  int doOpen() override;
  // 0 after closing the socket, -1 when there was none.
  int doClose() override;
  // Sends the request as one datagram: 0 when it went out whole, -1 when
  // it did not or the link is not open.
  int doWrite(Data* request) override;
  // One datagram from the device: 0, or -1 when none came within the wait
  // (the whole seconds of the time-out plus 0.25 s; the first answer sets
  // the time-out to 0). Datagrams from elsewhere are dropped unread.
  int doRead(Data& response) override;

  std::string getHostAddress() const { return sHostAddress_; }
  bool isOpen() const { return bOpen_; }

  // The host a URI names: its authority without user info and port, an
  // IPv6 address without its brackets. Escapes are left as they are.
  static std::string hostOfURI(const std::string& uri);

  static constexpr int kReceiveSize = 6144;
  static constexpr int kReadExtraMillis = 250;

 private:
  bool fromDevice(const sockaddr_storage& from, socklen_t length) const;
  long readWaitMillis() const;

  std::string sHostAddress_;
  int iSocket_ = -1;
  bool bOpen_ = false;
  std::unique_ptr<sockaddr_storage> pPeerAddr_;
  socklen_t iPeerAddrLen_ = 0;
  std::map<std::string, std::unique_ptr<URLResolver>> mResolvers_;
};
