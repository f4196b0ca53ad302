// Closes the source and completes the destination PDF.
#include "EndRenderCmd.h"

#include "RendererEngine.h"

void EndRenderCmd::execute(int /*page*/) {
  if (engine_) engine_->engEndRender();
}
