// The link for a device URI and the way the program runs.
#include "ConnectionFactory.h"

#include "CupsBackendConnection.h"
#include "Logger.h"
#include "UriMasking.h"

ConnectionType ConnectionFactory::getConnectionType(const std::string& uri, RequestType) {
  Logger log("ConnectionFactory", "getConnectionType");
  log.Log("Device URI =%s", maskURIUserInfo(uri).c_str());
  return uri.find("usb:") != std::string::npos ? USB_CONNECTION : NETWORK_CONNECTION;
}

Connection* ConnectionFactory::createConnection(ExecutionType execution, const std::string& uri,
                                                RequestType type) {
  Logger log("ConnectionFactory", "createConnection");
  if (getConnectionType(uri, type) == USB_CONNECTION && execution == CUPS_FILTER_EXECUTION) {
    log.Log("Connection =%s", "CupsBackendConnection");
    return new CupsBackendConnection();
  }
  // The direct USB link and the network link are not part of this build
  // yet; without a link the request driver writes nothing.
  log.Log("Connection =%s", "none");
  return nullptr;
}
