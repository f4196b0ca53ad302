// Opens the pass's source PDF and creates its destination.
#include "StartRenderCmd.h"

#include <utility>

#include "Logger.h"
#include "RendererEngine.h"

// Keeps its own copies of both paths until execute passes them to the engine; a null engine skips
// the call and is logged as False, just like a failed opening.
StartRenderCmd::StartRenderCmd(RendererEngine* engine, std::string source, std::string destination)
    : Command(engine), source_(std::move(source)), destination_(std::move(destination)) {}

void StartRenderCmd::execute(int /*page*/) {
  Logger log("StartRenderCmd", "execute");
  bool opened = engine_ && engine_->engBeginRender(source_, destination_);
  log.Log("Src file =%s Dest file =%s Return code =%s", source_.c_str(), destination_.c_str(),
          opened ? "True" : "False");
}
