// Ends the destination page.
#include "EndPageCmd.h"

#include "RendererEngine.h"

void EndPageCmd::execute(int /*page*/) {
  if (engine_) engine_->engEndPage();
}
