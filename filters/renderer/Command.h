// One step of a rendering pass. The command processor runs each command
// once per output page (1 to the page count) or, for the start and end of
// the pass, once with page 0.
#pragma once

class RendererEngine;

class Command {
 public:
  explicit Command(RendererEngine* engine) : engine_(engine) {}
  virtual ~Command() = default;
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  virtual void execute(int page) = 0;
  // The number of output pages this command produces.
  virtual int calculatePage() { return 0; }

 protected:
  RendererEngine* engine_;  // lent by main for the pass
};
