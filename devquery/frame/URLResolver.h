// Name resolution of device URIs by scheme (DNS-SD for "dnssd"), and the
// splitter of Bonjour instance texts ("Office._ipp._tcp.local.").
#pragma once
#include <map>
#include <string>

class URLResolver {
 public:
  URLResolver() = default;
  virtual ~URLResolver();
  URLResolver(const URLResolver&) = delete;
  URLResolver& operator=(const URLResolver&) = delete;

  // 0 when getHostName() now holds the host to use.
  virtual int resolveService(std::string instance) = 0;
  std::string getHostName() const { return hostName; }
  void setHostName(const std::string& host) { hostName = host; }

  // The service type: from the next-to-last "_" up to the first "." after
  // the last "_" (the whole rest when none follows, result -1); empty with
  // -1 when the text holds no "_".
  static int resolveServiceType(const std::string& text, std::string& type);

 protected:
  std::string hostName;
  std::map<std::string, std::string> escapeMap;  // URI escape -> character
};
