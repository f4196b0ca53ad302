// The bounds of a run.
#include "RendererLimits.h"

namespace {

RendererLimits& current() {
  static RendererLimits limits;
  return limits;
}

}  // namespace

const RendererLimits& rendererLimits() {
  return current();
}

void setRendererLimitsForTesting(const RendererLimits& limits) {
  current() = limits;
}
