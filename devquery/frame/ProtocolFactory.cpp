// Connection type, request and execution type -> protocol.
#include "ProtocolFactory.h"

#include <memory>

#include "ConnectionFactory.h"
#include "Logger.h"
#include "NPABiDiProtocol.h"
#include "NPAProtocol.h"
#include "ResponseFactory.h"
#include "SNMPProtocol.h"
#include "Utility.h"

// Makes the connection first, picks the protocol class from the connection type, request and
// execution type, then ties the two together and adds the builder.
Protocol* ProtocolFactory::CreateProtocol(RequestType type, ExecutionType execution,
                                          const std::string& uri) {
  Logger log("ProtocolFactory", "CreateProtocol");
  ConnectionType kind = ConnectionFactory::getConnectionType(uri, type);
  std::unique_ptr<Connection> connection(ConnectionFactory::createConnection(execution, uri, type));
  if (!connection) return nullptr;
  log.Log("ConnectionType : [%d], RequestType: [%d], ExecutionType : [%d]", kind, type, execution);
  std::unique_ptr<Protocol> protocol;
  if (kind == USB_CONNECTION) {
    protocol.reset(new NPAProtocol(connection.release()));
  } else if (type == REPORT_LEVELS &&
             !(execution == CUPS_FILTER_EXECUTION && Utility::isCUPS_2_0())) {
    // A levels request off USB comes here, except from the CUPS filter when isCUPS_2_0() holds;
    // that case uses SNMP.
    protocol.reset(new NPABiDiProtocol(connection.release()));
  } else {
    protocol.reset(new SNMPProtocol(connection.release()));
  }
  protocol->getConnection()->setProtocol(protocol.get());
  // The builder follows the type the finished protocol reports, so this has to come after the
  // choice above.
  protocol->assignResponseBuilder(
      ResponseFactory::createResponseBuilder(protocol->getProtocolType()));
  return protocol.release();
}
