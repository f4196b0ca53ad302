// The abstract request/answer exchange over a connection. A protocol owns
// its connection and its response builder.
#pragma once
#include <memory>

#include "Connection.h"
#include "DevQueryTypes.h"
#include "Response.h"

class Data;

class Protocol {
 public:
  // Takes ownership of the connection.
  explicit Protocol(Connection* link);
  virtual ~Protocol();
  Protocol(const Protocol&) = delete;
  Protocol& operator=(const Protocol&) = delete;

  // Sends the request and leaves the joined answer in answer: 0 on
  // success, NO_RESPONSE, COMMAND_FAILED, -1, or the failing connection
  // step's own result.
  virtual int doRequest(Data* request, Data& answer) = 0;
  virtual int acceptResponse(Data* data);
  virtual ProtocolType getProtocolType() { return protocolType; }
  virtual int getProtocolPort() { return protocolPort; }

  // Takes ownership of the builder.
  void assignResponseBuilder(Response* builder);
  Connection* getConnection() const { return connection.get(); }
  Response* getResponseBuilder() const { return responseBuilder.get(); }

 protected:
  std::unique_ptr<Connection> connection;
  ProtocolType protocolType = NPA_PROTOCOL;
  std::unique_ptr<Response> responseBuilder;
  int protocolPort = 0;
};
