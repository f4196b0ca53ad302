// Picks the device link for a URI: the CUPS back channel for USB printers
// when run as a command filter, UDP for network printers.
#pragma once
#include <string>

#include "Connection.h"
#include "DevQueryTypes.h"

enum ConnectionType : int { USB_CONNECTION = 1, NETWORK_CONNECTION = 2 };

class ConnectionFactory {
 public:
  // USB_CONNECTION when the URI contains "usb:" (exact case).
  static ConnectionType getConnectionType(const std::string& uri, RequestType type);
  // A new connection the caller owns; null where this build has no link
  // for the URI yet (direct USB).
  static Connection* createConnection(ExecutionType execution, const std::string& uri,
                                      RequestType type);
};
