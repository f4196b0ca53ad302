// One device request and its exchange.
#include "DevCommand.h"

#include "Parser.h"
#include "Protocol.h"

// Runs one request through a protocol and passes a successful answer to the parser under the
// command's identifier.
DevCommand::DevCommand(CommandID id) : commandID(id) {}

DevCommand::~DevCommand() = default;

Data* DevCommand::getCommand(int) {
  return command.get();
}

int DevCommand::Execute(Protocol* protocol, Parser* parser) {
  if (!protocol || !parser) return -1;
  try {
    // Replaced before the request, so a failure cannot leave an earlier answer behind.
    response.reset(new Data());
    int result = protocol->doRequest(getCommand(0), *response);
    if (result != 0) return result;
    parser->parseData(response.get(), commandID);
    return 0;
  } catch (...) {
    return -1;
  }
}
