// Line rules for the output of pictwpstops and the border inset.
#include "psjobfilter/PlatformFixups.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/ByteSearch.h"
#include "psjobfilter/WrappedWrite.h"

namespace {

void drop(stLineState* state) {
  state->bWriteLine = false;
}

// The page matrix of pictwpstops, and what it becomes rotated by 180
// degrees, in the order they are looked for.
const struct {
  const char* from;
  const char* to;
} kMatrixRotations[] = {
    {"/mT[1 0 0 -1", "/mT[-1 0 0 1"},
    {"/mT[-1 0 0 1", "/mT[1 0 0 -1"},
    {"/mT[1 0 0 1", "/mT[-1 0 0 -1"},
    {"/mT[-1 0 0 -1", "/mT[1 0 0 1"},
};

// The creator's N-up procedure file and its calls go when the post-pass
// lays the pages out itself.
void removeCreatorNup(const stLine& line, stLineState* state) {
  if (bLineHas(line, "%%BeginFile: lw8_nup-2.")) {
    state->bInNupFile = true;
    drop(state);
    if (bLineHas(line, "%%EndFile")) state->bInNupFile = false;
  } else if (state->bInNupFile) {
    drop(state);
    if (bLineHas(line, "%%EndFile")) state->bInNupFile = false;
  }
  if (bLineHas(line, "/framewidth") && bLineHas(line, "startNup")) drop(state);
  if (bLineHas(line, "%%Trailer")) state->bNupTrailerSeen = true;
  if (state->bNupTrailerSeen && bLineHas(line, "finalpage")) {
    drop(state);
    state->bNupTrailerSeen = false;
  }
}

// The first page matrix, turned by 180 degrees: its prefix replaced, the
// text in front of it left out.
void rotateMatrix(const stLine& line, const stJobValues& job, stLineState* state) {
  for (const auto& m : kMatrixRotations) {
    size_t length = std::strlen(m.from);
    const char* at = pFindBytes(line.text, line.length, m.from, length);
    if (!at) continue;
    vWrappedFprintf(gpStdout, m.to, job.spooling);
    const char* rest = at + length;
    vWrappedFwrite(rest, 1, line.length - static_cast<size_t>(rest - line.text), gpStdout,
                   job.spooling);
    drop(state);
    return;
  }
}

}  // namespace

void vSupportedMainNupAndRotate180Pictwpstops(stLine* line, char* /*scratch*/, int /*numOptions*/,
                                              cups_option_t* /*options*/, const stJobValues& job,
                                              stLineState* state) {
  if (job.spooling) {
    removeCreatorNup(*line, state);
    return;
  }
  if (state->bMatrixDone || !bLineHas(*line, "/mT[")) return;
  state->bMatrixDone = true;
  if (job.rotate180) rotateMatrix(*line, job, state);
}

void vSupportedMainBorderInset(stLine* line, const stJobValues& /*job*/, stLineState* /*state*/) {
  if (bLineHas(*line, "translate") && bLineHas(*line, "scale")) {
    float tx = 0, ty = 0, sx = 0, sy = 0;
    if (std::sscanf(line->text, "%f %f translate %f %f scale", &tx, &ty, &sx, &sy) >= 3) {
      xScale = sx;
    }
  }
  if (!bLineHas(*line, "ESPrs\n") && !bLineHas(*line, "ESPrs\r")) return;
  float x = 0, y = 0, w = 0, h = 0;
  if (std::sscanf(line->text, "%f %f %f %f ESPrs", &x, &y, &w, &h) != 4 || w == 0 || h == 0) return;
  // One device-space unit inward on each side. A scale of 0 (or numbers
  // beyond float) would write a rectangle PostScript cannot read: the line
  // then stays.
  if (xScale == 0 || !std::isfinite(xScale)) return;
  float d = 1 / xScale;
  x += d;
  y += d;
  w -= 2 * d;
  h -= 2 * d;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) return;
  char text[kLineBufferSize];
  int n = std::snprintf(text, sizeof text, "%.2f %.2f %.2f %.2f ESPrs\r\n", static_cast<double>(x),
                        static_cast<double>(y), static_cast<double>(w), static_cast<double>(h));
  if (n > 0 && static_cast<size_t>(n) < sizeof text) vSetLine(line, text, static_cast<size_t>(n));
}
