// One device request: its bytes, the answer of its last exchange, and the
// identifier under which the parser files that answer.
#pragma once
#include <memory>

#include "Data.h"
#include "DevQueryTypes.h"

class Parser;
class Protocol;

class DevCommand {
 public:
  explicit DevCommand(CommandID id);
  virtual ~DevCommand();
  DevCommand(const DevCommand&) = delete;
  DevCommand& operator=(const DevCommand&) = delete;

  // The request bytes, lent. The base ignores the key.
  virtual Data* getCommand(int key);
  // Runs the exchange and hands the answer to the parser: 0, or the
  // protocol's failure (the parser is then not called); -1 for null
  // arguments.
  virtual int Execute(Protocol* protocol, Parser* parser);

  CommandID getCommandID() const { return commandID; }
  // The last answer, lent; null before Execute.
  Data* getResponse() const { return response.get(); }
  int getRespHeaderSize() const { return respHeaderSize; }

 protected:
  std::unique_ptr<Data> command;
  std::unique_ptr<Data> response;
  int respHeaderSize = 0;
  CommandID commandID;
};
