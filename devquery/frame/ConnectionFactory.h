// Picks the device link for a URI: for USB printers the CUPS back channel
// when run as a command filter and the printer's own interface when run
// standalone, UDP for network printers.
#pragma once
#include <string>

#include "Connection.h"
#include "DevQueryTypes.h"

enum ConnectionType : int { USB_CONNECTION = 1, NETWORK_CONNECTION = 2 };

class ConnectionFactory {
 public:
  // USB_CONNECTION when the URI contains "usb:" (exact case).
  static ConnectionType getConnectionType(const std::string& uri, RequestType type);
  // A new connection the caller owns; never null.
  static Connection* createConnection(ExecutionType execution, const std::string& uri,
                                      RequestType type);
};
