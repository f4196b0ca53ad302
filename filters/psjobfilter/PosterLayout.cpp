// Where each tile of a poster page lies.
#include "psjobfilter/PosterLayout.h"

#include <cstdint>

#include "common/JobOptions.h"
#include "psjobfilter/FilterGlobals.h"
#include "psjobfilter/NupLayout.h"

namespace {

constexpr int kCgpdftops = 1;
constexpr int kPictwpstops = 5;

// The tile tables of 2x2, 3x3 and 4x4 (the 3x3 ones stored with room for
// 12), the same for both creators.
struct TileTable {
  int x[16];
  int y[16];
};

constexpr TileTable buildTable(int n) {
  TileTable t{};
  for (int k = 0; k < n * n; ++k) {
    t.x[k] = n - k / n;
    t.y[k] = k % n + 1;
  }
  return t;
}

constexpr TileTable kTileTables[3] = {buildTable(2), buildTable(3), buildTable(4)};

bool knownCreator(int creator) {
  return creator == kCgpdftops || creator == kPictwpstops;
}

// a / b, or 1 when paper without room gives no scale.
double ratio(double a, double b) {
  return b > 0 ? a / b : 1;
}

// "1x2": the page's halves, each turned onto a sheet of its own.
void halves(double* x, double* y, double* sx, double* sy, int t, const stPosterGeometry& g) {
  double w = g.width, h = g.height, mx = g.marginX, my = g.marginY;
  double a = ratio(h * h, w * (h + 2 * my)), b = ratio(2 * w * w, h * (w + 2 * mx));
  if (!bIsLandscape(g.orient)) {
    int column = 1;
    if (g.creator == kCgpdftops) column = t == 0 ? 2 : 1;
    if (g.creator == kPictwpstops) column = t == 0 ? 1 : 2;
    *sx = a;
    *sy = b;
    *x = 0;
    *y = static_cast<double>(column * (2 * int64_t{g.marginX} - g.width));
  } else {
    *sx = b;
    *sy = a;
    *x = t == 1 ? static_cast<double>(2 * int64_t{g.marginX} - g.width) : 0;
    *y = 0;
  }
}

void squares(double* x, double* y, double* sx, double* sy, int t, const stPosterGeometry& g) {
  int n = g.poster;
  double w = g.width, h = g.height, mx = g.marginX, my = g.marginY;
  *sx = ratio(n * w, w + 2 * mx);
  *sy = ratio(n * h, h + 2 * my);
  // Whole sheets' widths, in integers: a tile in the first row or column
  // is not moved (and not written as -0.0).
  int64_t stepX = 2 * int64_t{g.marginX} - g.width, stepY = 2 * int64_t{g.marginY} - g.height;
  stPosterTile tile = stPosterTileOf(n, g.creator, t);
  if (g.orient == 1) {
    *x = static_cast<double>((tile.y - 1) * stepX);
    *y = static_cast<double>((tile.x - 1) * stepY);
  } else {
    *x = static_cast<double>((tile.y - 1) * stepY);
    *y = static_cast<double>(tile.x * stepX);
  }
}

}  // namespace

stPosterGeometry stGetPosterGeometry(int numOptions, cups_option_t* options) {
  stNupGeometry paper = stGetNupGeometry(numOptions, options);
  stPosterGeometry g;
  g.width = paper.width;
  g.height = paper.height;
  g.marginX = paper.marginX;
  g.marginY = paper.marginY;
  g.orient = paper.orient;
  g.poster = iGetPoster(numOptions, options);
  g.creator = gFilterType;
  return g;
}

int iPosterTiles(int poster) {
  switch (poster) {
    case 1:
      return 2;
    case 2:
      return 4;
    case 3:
      return 9;
    case 4:
      return 16;
    default:
      return 0;
  }
}

stPosterTile stPosterTileOf(int n, int creator, int t) {
  if (n < 2 || n > 4 || !knownCreator(creator)) return {1, 1};
  int m = t % (n * n);
  if (m < 0) m += n * n;
  const TileTable& table = kTileTables[n - 2];
  return {table.x[m], table.y[m]};
}

void vCreateOffsetWithPoster(float* x, float* y, float* scaleX, float* scaleY, int t,
                             const stPosterGeometry& g) {
  double tx = 0, ty = 0, sx = 1, sy = 1;
  int tiles = iPosterTiles(g.poster);
  if (tiles > 0) {
    int m = t % tiles;
    if (m < 0) m += tiles;
    if (g.poster == 1) {
      halves(&tx, &ty, &sx, &sy, m, g);
    } else {
      squares(&tx, &ty, &sx, &sy, m, g);
    }
  }
  *x = static_cast<float>(tx);
  *y = static_cast<float>(ty);
  *scaleX = static_cast<float>(sx);
  *scaleY = static_cast<float>(sy);
}
