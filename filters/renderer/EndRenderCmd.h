// Closes the source and completes the destination PDF.
#pragma once
#include "Command.h"

class EndRenderCmd : public Command {
 public:
  explicit EndRenderCmd(RendererEngine* engine) : Command(engine) {}
  void execute(int page) override;
};
