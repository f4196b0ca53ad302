// The abstract device link: the CUPS back channel, USB or UDP.
#pragma once

class Data;
class Protocol;

class Connection {
 public:
  Connection() = default;
  virtual ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // All return 0 on success.
  virtual int doOpen() = 0;
  virtual int doClose() = 0;
  virtual int doWrite(Data* data) = 0;
  // Waits at most timeoutVal seconds for one answer packet and assigns it.
  virtual int doRead(Data& data) = 0;

  // The protocol that uses this link (not owned); the network link reads
  // its port from it.
  void setProtocol(Protocol* owner) { protocol = owner; }
  Protocol* getProtocol() const { return protocol; }
  double getTimeoutVal() const { return timeoutVal; }
  void setTimeoutVal(double seconds) { timeoutVal = seconds; }

 protected:
  double timeoutVal = 5.0;
  Protocol* protocol = nullptr;
};
