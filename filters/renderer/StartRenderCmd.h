// Opens the pass's source PDF and creates its destination.
#pragma once
#include <string>

#include "Command.h"

class StartRenderCmd : public Command {
 public:
  StartRenderCmd(RendererEngine* engine, std::string source, std::string destination);
  void execute(int page) override;

 private:
  std::string source_;
  std::string destination_;
};
