// Connection type, request and execution type -> protocol.
#include "ProtocolFactory.h"

#include <memory>

#include "ConnectionFactory.h"
#include "Logger.h"
#include "NPAProtocol.h"
#include "ResponseFactory.h"

Protocol* ProtocolFactory::CreateProtocol(RequestType type, ExecutionType execution,
                                          const std::string& uri) {
  Logger log("ProtocolFactory", "CreateProtocol");
  ConnectionType kind = ConnectionFactory::getConnectionType(uri, type);
  std::unique_ptr<Connection> connection(ConnectionFactory::createConnection(execution, uri, type));
  if (!connection) return nullptr;
  log.Log("ConnectionType : [%d], RequestType: [%d], ExecutionType : [%d]", kind, type, execution);
  // Network links get SNMP or NPA over UDP; both come with the network
  // protocols, and until then no network connection is made.
  if (kind != USB_CONNECTION) return nullptr;
  std::unique_ptr<Protocol> protocol(new NPAProtocol(connection.release()));
  protocol->getConnection()->setProtocol(protocol.get());
  protocol->assignResponseBuilder(
      ResponseFactory::createResponseBuilder(protocol->getProtocolType()));
  return protocol.release();
}
