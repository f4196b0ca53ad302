// Begins a destination page; first on every output page.
#pragma once
#include "Command.h"

class StartPageCmd : public Command {
 public:
  explicit StartPageCmd(RendererEngine* engine) : Command(engine) {}
  void execute(int page) override;
};
