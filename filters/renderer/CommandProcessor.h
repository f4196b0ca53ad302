// Drives one pass: the start command, every output page through the
// per-page commands in key order, then the end command.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "Command.h"

class CommandProcessor {
 public:
  // Takes over the commands of the pass, keyed as in CommandKeys.h.
  explicit CommandProcessor(std::map<int, std::unique_ptr<Command>> commands);
  virtual ~CommandProcessor() = default;
  CommandProcessor(const CommandProcessor&) = delete;
  CommandProcessor& operator=(const CommandProcessor&) = delete;

  // Runs the pass; always 0.
  int process();
  // The page-begin command, the imposition commands in ascending key
  // order, the page-end command.
  std::vector<Command*> getCommands() const;
  // The largest page count among the commands, at least 0.
  int getOutputPageCount(std::vector<Command*>& commands);

 private:
  Command* find(int key) const;

  std::map<int, std::unique_ptr<Command>> commands_;
};
