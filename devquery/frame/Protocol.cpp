// The abstract request/answer exchange.
#include "Protocol.h"

Protocol::Protocol(Connection* link) : connection(link) {}

Protocol::~Protocol() {
  // The connection goes first, then the builder with its stored packets.
  connection.reset();
  responseBuilder.reset();
}

int Protocol::acceptResponse(Data*) {
  return 0;
}

void Protocol::assignResponseBuilder(Response* builder) {
  responseBuilder.reset(builder);
}
