// Commands, parser and writer of one request.
#include "RequestDriver.h"

#include <memory>

#include "IWriter.h"
#include "Parser.h"
#include "ParserFactory.h"
#include "Protocol.h"

namespace {

// Deletes the commands when the request ends, however it ends.
struct CommandListOwner {
  CommandList commands;
  ~CommandListOwner() { deleteCommands(commands); }
};

}  // namespace

void deleteCommands(CommandList& commands) {
  for (DevCommand* command : commands) delete command;
  // Emptying the list makes a second call harmless, which runRequest relies on.
  commands.clear();
}

int runRequest(Protocol& protocol, RequestType type, IWriter& writer) {
  std::unique_ptr<CommandManager> manager(new CommandManager());
  std::unique_ptr<Parser> parser(ParserFactory::createParser(protocol.getProtocolType()));
  // Declared after the manager and the parser, so on an exception the commands are deleted before
  // either of them.
  CommandListOwner list;
  list.commands = manager->getCommand(type, protocol.getProtocolType());
  for (DevCommand* command : list.commands)
    if (command) command->Execute(&protocol, parser.get());
  // Must follow the loop, because the parser holds only what the commands have fed it by then.
  int written = writer.writeData(type, parser.get());
  deleteCommands(list.commands);
  return written;
}
