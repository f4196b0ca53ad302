// The line state of the line pass.
#include "psjobfilter/LineState.h"

void vInitLineState(stLineState* state) {
  *state = stLineState{};
  state->bWriteLine = true;
  state->bFeatureDone = true;
  state->bPageCommentDue = true;
  state->bAtLineStart = true;
}
