// Ends the destination page; last on every output page.
#pragma once
#include "Command.h"

class EndPageCmd : public Command {
 public:
  explicit EndPageCmd(RendererEngine* engine) : Command(engine) {}
  void execute(int page) override;
};
