// The link for a device URI and the way the program runs.
#include "ConnectionFactory.h"

#include "CupsBackendConnection.h"
#include "DNSServiceResolver.h"
#include "Logger.h"
#include "NetworkConnection.h"
#include "USBConnection.h"
#include "UriMasking.h"

// Decides in two steps: the URI alone separates USB from network, then the execution type picks
// the kind of USB link. The request type is passed along but does not affect the choice. A usb:
// URI run as a CUPS filter gives the back-channel link.
ConnectionType ConnectionFactory::getConnectionType(const std::string& uri, RequestType) {
  Logger log("ConnectionFactory", "getConnectionType");
  log.Log("Device URI =%s", maskURIUserInfo(uri).c_str());
  // An empty URI contains no "usb:" and so counts as a network device.
  return uri.find("usb:") != std::string::npos ? USB_CONNECTION : NETWORK_CONNECTION;
}

Connection* ConnectionFactory::createConnection(ExecutionType execution, const std::string& uri,
                                                RequestType type) {
  Logger log("ConnectionFactory", "createConnection");
  if (getConnectionType(uri, type) == NETWORK_CONNECTION) {
    log.Log("Connection =%s", "NetworkConnection");
    return new NetworkConnection(uri, {{"dnssd", new DNSServiceResolver()}});
  }
  if (execution == CUPS_FILTER_EXECUTION) {
    log.Log("Connection =%s", "CupsBackendConnection");
    return new CupsBackendConnection();
  }
  log.Log("Connection =%s", "USBConnection");
  return new USBConnection(uri);
}
