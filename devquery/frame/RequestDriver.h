// The part of a device request that both device-query programs run the
// same way once the factories have given them a protocol and a writer: the
// commands for the protocol, then the writer over what the parser learnt.
#pragma once
#include "CommandManager.h"
#include "DevQueryTypes.h"

class IWriter;
class Protocol;

// Deletes every command of the list, in order, and empties it.
void deleteCommands(CommandList& commands);

// Creates the command manager, the parser for the protocol's type and the
// command list, runs every command in list order (a failed one does not
// stop the next), hands the parser to the writer and deletes the commands,
// the parser and the manager. Returns the writer's writeData result.
int runRequest(Protocol& protocol, RequestType type, IWriter& writer);
