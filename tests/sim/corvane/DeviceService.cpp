// The loopback device service: a small HTTP/1.1 server, one connection at
// a time, each closed after its response.
#include "DeviceService.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace corvanesim {

namespace {

// Serves canned replies over HTTP and, if asked, HTTPS from a single thread. start opens the
// listening sockets and a stop pipe and then launches serve, which accepts one connection at a
// time and passes it to handle. There the request is read and recorded, respond picks a body, and
// the knobs bend the status, headers, length and timing of what is sent. Replies, knobs,
// certificates and recorded requests are shared with the caller's thread under mutex_. stop writes
// to the pipe, joins the thread and closes the descriptors.
constexpr size_t kMaxHead = 64 * 1024;
constexpr size_t kMaxBody = 32u * 1024 * 1024;

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Port 0 lets the kernel choose, so the port really bound is read back into bound.
int listenOn(const std::string& address, int port, int& bound, std::string& error) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = "socket failed";
    return -1;
  }
  int on = 1;
  // Lets a restarted service bind a port that still has old connections in TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in sa = {};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, address.c_str(), &sa.sin_addr) != 1 ||
      bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(fd, 8) != 0) {
    error = "cannot listen on " + address + ":" + std::to_string(port) + ": " + strerror(errno);
    close(fd);
    return -1;
  }
  socklen_t len = sizeof sa;
  getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
  bound = ntohs(sa.sin_port);
  return fd;
}

const char* reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 500:
      return "Internal Server Error";
    // A status set through the knobs may be any number, and the status line still gets a word
    // after it.
    default:
      return "Status";
  }
}

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// One accepted connection, plain or TLS.
class Link {
 public:
  // Borrows the descriptor, the SSL object and the stop pipe; serve and handle release the first
  // two.
  Link(int fd, SSL* ssl, int stopFd) : fd_(fd), ssl_(ssl), stopFd_(stopFd) {}
  // End of stream, a timeout and an error all come back as -1, because the caller gives up on the
  // request in each case.
  long read(char* buf, size_t n) {
    if (ssl_) {
      int got = SSL_read(ssl_, buf, static_cast<int>(n));
      return got > 0 ? got : -1;
    }
    ssize_t got = recv(fd_, buf, n, 0);
    return got > 0 ? static_cast<long>(got) : -1;
  }
  // One call may send only part of the data, so it goes on until all is out or a send fails.
  bool write(const char* data, size_t n) {
    while (n > 0) {
      long sent;
      if (ssl_) {
        sent = SSL_write(ssl_, data, static_cast<int>(n));
      } else {
        sent = static_cast<long>(send(fd_, data, n, MSG_NOSIGNAL));
      }
      if (sent <= 0) return false;
      data += sent;
      n -= static_cast<size_t>(sent);
    }
    return true;
  }
  // Waits ms, or less when the service stops; false then.
  bool pause(long ms) {
    if (ms <= 0) return true;
    pollfd p = {stopFd_, POLLIN, 0};
    // poll returns 0 only when the time ran out. The stop byte is not read here, so serve still
    // finds it in the pipe and ends.
    return poll(&p, 1, static_cast<int>(ms)) == 0;
  }

 private:
  int fd_;
  SSL* ssl_;
  int stopFd_;
};

// False means the request did not arrive whole or was too large; handle then closes the connection
// without recording or answering it.
bool readRequest(Link& link, RecordedRequest& r) {
  std::string data;
  char buf[4096];
  size_t end;
  // The head can arrive in several pieces, and the blank line itself may be split between two
  // reads, so all the data so far is searched again.
  while ((end = data.find("\r\n\r\n")) == std::string::npos) {
    if (data.size() > kMaxHead) return false;
    long n = link.read(buf, sizeof buf);
    if (n <= 0) return false;
    data.append(buf, static_cast<size_t>(n));
  }
  std::istringstream head(data.substr(0, end));
  std::string line;
  std::getline(head, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  r.requestLine = line;
  std::istringstream parts(line);
  parts >> r.method >> r.target >> r.version;
  while (std::getline(head, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    // Repeated headers are all kept in order of arrival, though header returns the first.
    r.headers.emplace_back(line.substr(0, colon), trim(line.substr(colon + 1)));
  }
  // The last read may have gone past the blank line, so the body starts with what is already here.
  // The 4 skips the blank line's own bytes.
  r.body = data.substr(end + 4);
  size_t length = 0;
  std::string declared = r.header("Content-Length");
  // No Content-Length, or one that is not a number, counts as an empty body.
  if (!declared.empty()) length = static_cast<size_t>(strtoull(declared.c_str(), nullptr, 10));
  if (length > kMaxBody) return false;
  while (r.body.size() < length) {
    long n = link.read(buf, sizeof buf);
    if (n <= 0) return false;
    r.body.append(buf, static_cast<size_t>(n));
  }
  // Bytes beyond the declared length are dropped, since each connection carries one request.
  if (r.body.size() > length) r.body.resize(length);
  return true;
}

}  // namespace

// Names match in any case. A missing header and an empty one both give an empty string.
std::string RecordedRequest::header(const std::string& name) const {
  for (const auto& h : headers) {
    if (strcasecmp(h.first.c_str(), name.c_str()) == 0) return h.second;
  }
  return "";
}

// Takes the word after the last # and drops a closing quote: "urn:demo#GetStatus" in quotes gives
// GetStatus. Without a # the action is empty.
std::string RecordedRequest::action() const {
  std::string soapAction = header("SOAPACTION");
  size_t hash = soapAction.rfind('#');
  if (hash == std::string::npos) return "";
  std::string word = soapAction.substr(hash + 1);
  if (!word.empty() && word.back() == '"') word.pop_back();
  return word;
}

DeviceService::DeviceService() = default;

DeviceService::~DeviceService() {
  // The thread must be gone before the contexts it makes connections from are freed.
  stop();
  for (auto& c : contexts_) SSL_CTX_free(c.second);
}

void DeviceService::setReplyFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(mutex_);
  replyFolder_ = folder;
}

// A body set here takes precedence over the file of the same action in the reply folder.
void DeviceService::setReply(const std::string& action, const std::string& body) {
  std::lock_guard<std::mutex> lock(mutex_);
  replies_[action] = body;
}

void DeviceService::setGet(const std::string& path, const std::string& body) {
  std::lock_guard<std::mutex> lock(mutex_);
  gets_[path] = body;
}

// handle copies the knobs once per request, so a change takes effect with the next request and not
// in the middle of a response.
void DeviceService::setKnobs(const ServiceKnobs& knobs) {
  std::lock_guard<std::mutex> lock(mutex_);
  knobs_ = knobs;
}

bool DeviceService::addCertificate(const std::string& name, const std::string& certPem,
                                   const std::string& keyPem, std::string& error) {
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  if (!ctx || SSL_CTX_use_certificate_chain_file(ctx, certPem.c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(ctx, keyPem.c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_check_private_key(ctx) != 1) {
    error = "cannot load " + certPem + " with " + keyPem;
    SSL_CTX_free(ctx);
    // OpenSSL keeps its errors in a queue per thread; leftovers could be taken for the cause of a
    // later failure.
    ERR_clear_error();
    return false;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // A new name starts as a null slot, which SSL_CTX_free ignores; a known name has its old context
  // replaced.
  SSL_CTX*& slot = contexts_[name];
  SSL_CTX_free(slot);
  slot = ctx;
  // The first certificate added is the one in use until useCertificate names another.
  if (current_.empty()) current_ = name;
  return true;
}

bool DeviceService::useCertificate(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!contexts_.count(name)) return false;
  current_ = name;
  return true;
}

void DeviceService::setLog(std::function<void(const std::string&)> log) {
  std::lock_guard<std::mutex> lock(mutex_);
  log_ = std::move(log);
}

// The sink is copied and called without the lock, so it may call the service's own methods, which
// take the same non-recursive mutex.
void DeviceService::log(const std::string& line) {
  std::function<void(const std::string&)> sink;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    sink = log_;
  }
  if (sink) sink(line);
}

// A failure part way leaves the descriptors opened so far in the members, and stop, which the
// destructor also calls, closes them.
bool DeviceService::start(const std::string& address, int httpPort, int tlsPort,
                          std::string& error) {
  if (thread_.joinable()) {
    error = "already serving";
    return false;
  }
  httpFd_ = listenOn(address, httpPort, httpPort_, error);
  if (httpFd_ < 0) return false;
  // A negative port means no HTTPS, while 0 asks for a free one.
  if (tlsPort >= 0) {
    if (contexts_.empty()) {
      error = "no certificate for HTTPS";
      return false;
    }
    tlsFd_ = listenOn(address, tlsPort, tlsPort_, error);
    if (tlsFd_ < 0) return false;
  }
  if (pipe2(stopPipe_, O_CLOEXEC) != 0) {
    error = "pipe failed";
    return false;
  }
  // Comes last, because serve reads the descriptors without a lock and they must not change while
  // it runs.
  thread_ = std::thread([this] { serve(); });
  return true;
}

void DeviceService::stop() {
  if (thread_.joinable()) {
    char b = 1;
    ssize_t ignored = write(stopPipe_[1], &b, 1);
    (void)ignored;
    // Joined before the descriptors are closed, as the thread still polls them. After a start that
    // failed there is no thread and only the closing remains.
    thread_.join();
  }
  for (int* fd : {&httpFd_, &tlsFd_, &stopPipe_[0], &stopPipe_[1]}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

std::vector<RecordedRequest> DeviceService::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void DeviceService::serve() {
  // A client that gives up leaves a write to a closed socket behind.
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  // Blocks the signal for this thread only. Plain sends use MSG_NOSIGNAL, but SSL_write has no
  // such flag.
  pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
  for (;;) {
    pollfd p[3] = {{stopPipe_[0], POLLIN, 0}, {httpFd_, POLLIN, 0}, {tlsFd_, POLLIN, 0}};
    // Without HTTPS the third entry is left out of the poll; its revents stay zero, so the loop
    // below skips it.
    if (poll(p, tlsFd_ >= 0 ? 3 : 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (p[0].revents) return;
    for (int i = 1; i < 3; ++i) {
      if (!(p[i].revents & POLLIN)) continue;
      int fd = accept4(p[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      ++connections_;
      // With one thread for all clients, a silent one would hold up the rest; each read or write
      // gives up after five seconds.
      timeval limit = {5, 0};
      setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
      handle(fd, i == 2);
      close(fd);
    }
  }
}

void DeviceService::handle(int fd, bool tls) {
  SSL* ssl = nullptr;
  if (tls) {
    ++tlsConnections_;
    SSL_CTX* ctx;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Looked up for each connection, so a switch of certificate shows at the next handshake.
      ctx = contexts_[current_];
    }
    ssl = SSL_new(ctx);
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) != 1) {
      // An empty queue gives 0, as when the client simply hangs up, and is logged as closed.
      unsigned long e = ERR_get_error();
      log(std::string("handshake failed: ") + (e ? ERR_reason_error_string(e) : "closed"));
      ERR_clear_error();
      SSL_free(ssl);
      return;
    }
    log("handshake done");
  }
  Link link(fd, ssl, stopPipe_[0]);
  RecordedRequest request;
  request.tls = tls;
  if (readRequest(link, request)) {
    ServiceKnobs knobs;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Recorded before the response is made, so the request is listed even if the client does not
      // wait for the answer.
      requests_.push_back(request);
      knobs = knobs_;
    }
    // The knob's status stands when a reply is found; respond overwrites it with 500, 404 or 405
    // otherwise.
    int status = knobs.status;
    std::string body = respond(request, status);
    if (knobs.malformed) {
      // Drops the last closing tag, so <a><b>1</b></a> becomes <a><b>1</b>. This happens before
      // Content-Length is computed, so the length is right and only the XML is broken.
      size_t last = body.rfind("</");
      if (last != std::string::npos) body.erase(last);
    }
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\n" +
                       "Content-Type: text/xml; charset=utf-8\r\n" +
                       "Content-Length: " + std::to_string(body.size()) + "\r\n";
    for (const std::string& h : knobs.extraHeaders) head += h + "\r\n";
    head += "Connection: close\r\n\r\n";
    // The head already states the full length. With a body of 100 bytes and a cut after 40, the
    // client is promised 100 and gets 40 before the connection closes.
    if (knobs.cutAfter >= 0 && static_cast<size_t>(knobs.cutAfter) < body.size())
      body.resize(static_cast<size_t>(knobs.cutAfter));
    log(request.method + " " + request.target + " " + request.action() + " -> " +
        std::to_string(status) + ", " + std::to_string(body.size()) + " body bytes");
    std::string out = head + body;
    if (link.pause(knobs.delayMs)) {
      // Zero means all in one piece. A size of 100 splits 250 bytes into 100, 100 and 50, head
      // included, with the gap between pieces but not before the first.
      size_t piece = knobs.trickleBytes ? knobs.trickleBytes : out.size();
      for (size_t at = 0; at < out.size(); at += piece) {
        if (at > 0 && !link.pause(knobs.trickleGapMs)) break;
        if (!link.write(out.data() + at, std::min(piece, out.size() - at))) break;
      }
    }
  }
  if (ssl) {
    SSL_shutdown(ssl);
    SSL_free(ssl);
  }
  // Leaves the queue empty, so the next failed handshake does not log an error from this
  // connection.
  ERR_clear_error();
}

// Looks for a reply set by the caller, then for a file in the reply folder, and only then sets an
// error status. The lock is held throughout, so nothing in here may call log, which takes it too.
std::string DeviceService::respond(const RecordedRequest& request, int& status) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string body;
  if (request.method == "POST" && request.target == "/Corvane") {
    std::string action = request.action();
    auto given = replies_.find(action);
    if (given != replies_.end()) return given->second;
    // The action comes from the request and becomes a file name, so one that is empty or contains
    // a slash is not looked up.
    if (!action.empty() && action.find('/') == std::string::npos && !replyFolder_.empty() &&
        readFile(replyFolder_ + "/" + action + ".xml", body)) {
      return body;
    }
    status = 500;
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope "
           "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
           "<faultcode>s:Client</faultcode><detail><ErrorDetails>unknown request " +
           action + "</ErrorDetails></detail></s:Fault></s:Body></s:Envelope>";
  }
  if (request.method == "GET") {
    // The target is compared as sent, query string included.
    auto given = gets_.find(request.target);
    if (given != gets_.end()) return given->second;
    if (request.target == "/Corvane/DeviceDescription/" && !replyFolder_.empty() &&
        readFile(replyFolder_ + "/DeviceDescription.xml", body)) {
      return body;
    }
    status = 404;
    return "";
  }
  status = 405;
  return "";
}

}  // namespace corvanesim
