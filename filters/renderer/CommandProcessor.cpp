// Drives one rendering pass through its command map.
#include "CommandProcessor.h"

#include <algorithm>
#include <utility>

#include "CommandKeys.h"
#include "Logger.h"

// Turns the command map into a fixed sequence: the start command, then each page from 1 up through
// the whole per-page list, then the end command. The page total is asked for only after the start
// command has run, because a command such as the fax cover takes it from the engine's source page
// count.
CommandProcessor::CommandProcessor(std::map<int, std::unique_ptr<Command>> commands)
    : commands_(std::move(commands)) {}

Command* CommandProcessor::find(int key) const {
  auto it = commands_.find(key);
  return it == commands_.end() ? nullptr : it->second.get();
}

std::vector<Command*> CommandProcessor::getCommands() const {
  std::vector<Command*> list;
  if (Command* begin = find(kStartPageKey)) list.push_back(begin);
  for (const auto& [key, command] : commands_) {
    // The map runs in ascending key order, which gives the imposition order; but page-end (8)
    // sorts before booklet (16), so the frame keys are skipped here and placed by hand.
    bool frame = key == kStartRenderKey || key == kEndRenderKey || key == kStartPageKey ||
                 key == kEndPageKey;
    if (!frame && command) list.push_back(command.get());
  }
  if (Command* end = find(kEndPageKey)) list.push_back(end);
  return list;
}

int CommandProcessor::getOutputPageCount(std::vector<Command*>& commands) {
  int count = 0;
  for (Command* command : commands) count = std::max(count, command->calculatePage());
  return count;
}

int CommandProcessor::process() {
  Logger log("CommandProcessor", "process");
  if (commands_.empty()) return 0;
  Command* start = find(kStartRenderKey);
  Command* end = find(kEndRenderKey);
  std::vector<Command*> perPage = getCommands();
  if (start) start->execute(0);
  int pages = getOutputPageCount(perPage);
  for (int page = 1; page <= pages; ++page) {
    for (Command* command : perPage) command->execute(page);
  }
  if (end) end->execute(0);
  return 0;
}
