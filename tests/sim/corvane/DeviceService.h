// The loopback device service of the tests: plays the printer's web
// service over HTTP and HTTPS (OpenSSL). It answers POST "/Corvane" from
// reply files chosen by the SOAP action, serves GETs (the device
// description), records every request (line, headers, body), and on
// request answers late, cut short, malformed, in trickles or with another
// certificate. It shares no code with the client it tests.
#pragma once
#include <openssl/ssl.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace corvanesim {

struct RecordedRequest {
  bool tls = false;
  std::string requestLine;  // "POST /Corvane HTTP/1.1"
  std::string method;
  std::string target;
  std::string version;
  std::vector<std::pair<std::string, std::string>> headers;  // as sent, in order
  std::string body;
  // The first header of that name, compared without case; "" when none.
  std::string header(const std::string& name) const;
  // The word after "#" in the SOAPACTION header (the request element name).
  std::string action() const;
};

// How the next responses go out.
struct ServiceKnobs {
  long delayMs = 0;         // wait before the first byte
  long cutAfter = -1;       // body bytes sent before the connection closes; -1: all
  bool malformed = false;   // the body loses its last end tag
  size_t trickleBytes = 0;  // > 0: the response in pieces of this size
  long trickleGapMs = 0;    // between the pieces
  int status = 200;
  std::vector<std::string> extraHeaders;  // "Name: value" lines
};

class DeviceService {
 public:
  DeviceService();
  ~DeviceService();
  DeviceService(const DeviceService&) = delete;
  DeviceService& operator=(const DeviceService&) = delete;

  // Reply files: "<action>.xml" answers POST /Corvane with that SOAP action,
  // "DeviceDescription.xml" answers GET /Corvane/DeviceDescription/.
  void setReplyFolder(const std::string& folder);
  // Replies given here come before the files.
  void setReply(const std::string& action, const std::string& body);
  void setGet(const std::string& path, const std::string& body);
  void setKnobs(const ServiceKnobs& knobs);
  // A certificate (chain) and key in PEM files, under a name; the first one
  // added serves until useCertificate picks another.
  bool addCertificate(const std::string& name, const std::string& certPem,
                      const std::string& keyPem, std::string& error);
  bool useCertificate(const std::string& name);
  // Every line the service logs (requests, responses, handshakes).
  void setLog(std::function<void(const std::string&)> log);

  // Listens on address:httpPort (HTTP) and, when tlsPort >= 0, on
  // address:tlsPort (HTTPS; a certificate must be added first); port 0 takes
  // any free port. Serves on a thread of its own until stop().
  bool start(const std::string& address, int httpPort, int tlsPort, std::string& error);
  void stop();
  int httpPort() const { return httpPort_; }
  int tlsPort() const { return tlsPort_; }

  std::vector<RecordedRequest> requests() const;
  int connections() const { return connections_; }
  int tlsConnections() const { return tlsConnections_; }

 private:
  void serve();
  void handle(int fd, bool tls);
  std::string respond(const RecordedRequest& request, int& status);
  void log(const std::string& line);

  mutable std::mutex mutex_;
  std::string replyFolder_;
  std::map<std::string, std::string> replies_;
  std::map<std::string, std::string> gets_;
  ServiceKnobs knobs_;
  std::map<std::string, SSL_CTX*> contexts_;
  std::string current_;
  std::function<void(const std::string&)> log_;
  std::vector<RecordedRequest> requests_;

  int httpFd_ = -1;
  int tlsFd_ = -1;
  int httpPort_ = 0;
  int tlsPort_ = 0;
  int stopPipe_[2] = {-1, -1};
  std::thread thread_;
  std::atomic<int> connections_{0};
  std::atomic<int> tlsConnections_{0};
};

}  // namespace corvanesim
