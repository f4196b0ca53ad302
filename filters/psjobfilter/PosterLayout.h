// Where each tile of a poster page lies: the page is enlarged n times
// ("2x2", "3x3", "4x4") or to two sheets ("1x2"), and tile t of it is moved
// onto its sheet. The tile tables are those of the creators whose pages
// the poster knows how to move (cgpdftops and pictwpstops); for any other
// creator every tile shows the same part of the page.
#pragma once
#include <cups/cups.h>

struct stPosterGeometry {
  int width = 0;  // paper, points
  int height = 0;
  int marginX = 12;  // left and bottom margin, used for both sides
  int marginY = 12;
  int orient = 1;   // iGetOrient
  int poster = 0;   // iGetPoster: 1 "1x2", 2 "2x2", 3 "3x3", 4 "4x4"
  int creator = 0;  // gFilterType
};
stPosterGeometry stGetPosterGeometry(int numOptions, cups_option_t* options);

// Tiles a page is printed as: 2, 4, 9 or 16; 0 for no poster.
int iPosterTiles(int poster);

// Column X and row Y of tile t (0 to n²-1) on an n by n poster of the
// creator: X = n - (t div n), Y = (t mod n) + 1 for cgpdftops and
// pictwpstops, 1 and 1 for any other creator.
struct stPosterTile {
  int x;
  int y;
};
stPosterTile stPosterTileOf(int n, int creator, int t);

// Translation and scale of tile t (taken modulo the tiles).
void vCreateOffsetWithPoster(float* x, float* y, float* scaleX, float* scaleY, int t,
                             const stPosterGeometry& g);
