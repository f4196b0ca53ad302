// Name resolution of device URIs by scheme (DNS-SD for "dnssd"), URI escape
// decoding, and the splitters of Bonjour instance texts
// ("Office._ipp._tcp.local.").
#pragma once
#include <map>
#include <string>
#include <vector>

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

  // The text with the escapes of escapeMap decoded, one escape after the
  // other in their byte order, each over the whole text.
  std::string replaceCharacters(const std::string& text) const;

  // The service type: from the next-to-last "_" up to the first "." after
  // the last "_" (the whole rest when none follows, result -1); empty with
  // -1 when the text holds no "_".
  static int resolveServiceType(const std::string& text, std::string& type);
  // Appends the instance name, the service type and the domain (always
  // three entries); 0 when all three were found.
  int resolveServiceInstanceNames(const std::string& text, std::vector<std::string>& parts) const;
  // The text up to the first "." that no "\" escapes; the whole text and
  // -1 when there is none.
  static int resolveServiceName(const std::string& text, std::string& name);
  // The text after the last "." before the final character; -1 when none.
  static int resolveServiceDomainName(const std::string& text, std::string& domain);

 protected:
  std::string hostName;
  std::map<std::string, std::string> escapeMap;  // URI escape -> character
};
