// Line rules for the output of cgpdftops: its own N-up placement, sheet
// ends and borders taken out of a spooled job (the post-pass lays the
// pages out), and the rotate-180 placement of an unspooled N-up job.
#include <cstdio>

#include "common/JobOptions.h"
#include "psjobfilter/FeatureSnippets.h"
#include "psjobfilter/NupLayout.h"
#include "psjobfilter/PlatformFixups.h"
#include "psjobfilter/WrappedWrite.h"

namespace {

// A line that is exactly the text and its line feed.
template <size_t N>
bool isLine(const stLine& line, const char (&text)[N]) {
  return line.length == N && bLineHas(line, text);
}

// The creator's page end ("ep", "end"), its restore and the next page's
// save, which becomes a page comment when the page had none.
void pageEnds(const stLine& line, const stJobValues& job, stLineState* st) {
  if (isLine(line, "ep") && !st->bEp && !st->bEnd && !st->bRestored) st->bEp = true;
  if (isLine(line, "end") && st->bEp && !st->bEnd && !st->bRestored) st->bEnd = true;
  if (isLine(line, "userdict /ESPsave get restore") && st->bEp && st->bEnd && !st->bRestored) {
    st->bWriteLine = false;
    st->bRestored = true;
  }
  bool restored = st->bEp && st->bEnd && st->bRestored;
  if (isLine(line, "gsave") && restored) st->bRestored = false;
  restored = st->bEp && st->bEnd && st->bRestored;
  if (bLineHas(line, "%%Page:") && restored) st->bPageCommentDue = false;
  if (isLine(line, "userdict/ESPsave save put") && restored) {
    st->bWriteLine = false;
    if (st->bPageCommentDue) vWrappedFprintf(gpStdout, "%%Page: n \n", job.spooling);
    st->bEp = st->bEnd = st->bRestored = false;
    st->bPageCommentDue = st->bAfterSave = true;
  } else if ((st->bAfterSave || st->bPageSeen) &&
             (bLineHas(line, "translate") || bLineHas(line, "ESPrc") ||
              bLineHas(line, "userdict/ESPsave save put"))) {
    st->bWriteLine = false;
  }
}

// The creator's sheet end: gsave, its origin, ESPwl, grestore, ESPshowpage.
void sheetEnd(const stLine& line, stLineState* st) {
  if (!st->bEp || !st->bEnd) return;
  if (isLine(line, "gsave") && !st->bInGsave) {
    st->bWriteLine = false;
    st->bInGsave = true;
  }
  if (!st->bInGsave) return;
  if (bLineHas(line, "translate") || bLineHas(line, "rotate") || isLine(line, "ESPwl") ||
      isLine(line, "grestore")) {
    st->bWriteLine = false;
  }
  if (isLine(line, "ESPshowpage")) {
    st->bWriteLine = false;
    st->bEp = st->bEnd = st->bInGsave = st->bRestored = false;
  }
}

// The creator's borders.
void borders(const stLine& line, const stJobValues& job, stLineState* st) {
  if (bLineHas(line, "setlinewidth") && bLineHas(line, "setgray") && bLineHas(line, "newpath")) {
    st->bWriteLine = false;
    st->bInBorder = true;
  } else if (st->bInBorder && bLineHas(line, "ESPrs")) {
    st->bWriteLine = false;
  }
  if (st->bInBorder && bLineHas(line, "grestore")) st->bInBorder = false;
  if (job.nupFaces == 1 && job.borderType != 0 && isLine(line, "ESPshowpage")) {
    st->bWriteLine = false;
  }
}

}  // namespace

void vSupportedMainNupAndRotate180Cgpdftops(stLine* line, char* /*scratch*/, int numOptions,
                                            cups_option_t* options, const stJobValues& job,
                                            stLineState* state) {
  if (job.spooling) {
    pageEnds(*line, job, state);
    sheetEnd(*line, state);
    borders(*line, job, state);
    return;
  }
  if (!job.layoutNup || !job.rotate180 || job.nupFaces == 1) return;
  if (bLineHas(*line, "userdict/ESPsave save put")) state->bSavePending = true;
  if (state->bSavePending && bLineHas(*line, "scale") && bLineHas(*line, "translate")) {
    state->bWriteLine = false;
    WritePS_Nup_Rotate180_with_cgpdftops(*line, numOptions, options);
    state->bSavePending = false;
  }
}

void WritePS_Nup_Rotate180_with_cgpdftops(const stLine& line, int numOptions,
                                          cups_option_t* options) {
  stNupGeometry g = stGetNupGeometry(numOptions, options);
  int n = g.faces;
  if (n != 2 && n != 4 && n != 6 && n != 9 && n != 16) return;
  // The count includes the current page: the first page has position 1.
  int position = gPageCount % n;
  int paper[2] = {g.width, g.height};
  int margins[2] = {g.marginX, g.marginY};
  float sx = fNupScale(n), sy = sx, u = 0, v = 0;
  if (n == 2) vConvertNupScale(paper, margins, &sx, &sy, &u, &v, 1);
  if (n == 6) vConvertNupScale(paper, margins, &sx, &sy, &u, &v, 3);
  // The creator's own scales, where its line gives them.
  float tx = 0, ty = 0, readX = 0, readY = 0;
  int read = std::sscanf(line.text, "%f %f translate %f %f scale\n", &tx, &ty, &readX, &readY);
  if (read >= 3) sx = readX;
  if (read >= 4) sy = readY;
  bool landscape = bIsLandscape(g.orient);
  stNupCell cell;
  if (n == 2 && landscape) {
    stNupCell c = stNupCellOf(2, false, eNupOrderOf(g.order), true, 1 - position);
    cell = {c.row, c.column};
  } else {
    cell = stNupCellOf(n, landscape, eNupOrderOf(g.order), true, position);
  }
  float w = static_cast<float>(g.width), h = static_cast<float>(g.height);
  float column = static_cast<float>(cell.column - 1), row = static_cast<float>(cell.row - 1);
  float x, y;
  if (landscape) {
    x = column * h * sy + v;
    y = row * w * sx + u;
  } else {
    x = column * w * sx + u;
    y = row * h * sy + v;
  }
  char text[256];
  int length = std::snprintf(text, sizeof text, "%.1f %.1f translate %.03f %.03f scale\n",
                             static_cast<double>(x), static_cast<double>(y),
                             static_cast<double>(sx), static_cast<double>(sy));
  if (length > 0 && static_cast<size_t>(length) < sizeof text) {
    vWrappedFwrite(text, 1, static_cast<size_t>(length), gpStdout, false);
  }
}
