// Begins a destination page.
#include "StartPageCmd.h"

#include "RendererEngine.h"

void StartPageCmd::execute(int page) {
  if (engine_) engine_->engBeginPage(page);
}
