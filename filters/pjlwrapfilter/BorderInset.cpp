// The print system's page border moved inward.
#include "pjlwrapfilter/BorderInset.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/ByteSearch.h"

namespace pjlwrap {

namespace {

bool contains(const char* line, size_t length, const char* text) {
  return bContainsBytes(line, length, text, std::strlen(text));
}

}  // namespace

void vReadBorderScale(const char* line, size_t length, float* xScale) {
  if (!contains(line, length, "translate") || !contains(line, length, "scale")) return;
  float tx = 0, ty = 0, sx = 0, sy = 0;
  // Three numbers are enough because the x scale is the third and sy is never used. "0 0 translate
  // 4 x scale" therefore gives 4, while "0.5 0.5 scale 10 10 translate" stops after two and leaves
  // *xScale alone.
  if (std::sscanf(line, "%f %f translate %f %f scale", &tx, &ty, &sx, &sy) >= 3) *xScale = sx;
}

bool bInsetBorderRect(const char* line, size_t length, float xScale, std::string* rewritten) {
  // The line end must follow ESPrs directly, since sscanf's count of 4 does not tell whether the
  // word after the numbers matched.
  if (!contains(line, length, "ESPrs\n") && !contains(line, length, "ESPrs\r")) return false;
  float x = 0, y = 0, w = 0, h = 0;
  if (std::sscanf(line, "%f %f %f %f ESPrs", &x, &y, &w, &h) != 4) return false;
  if (w == 0 || h == 0) return false;
  // A scale of 0 makes d infinite, which the isfinite test below turns away.
  float d = 1 / xScale;
  x += d;
  y += d;
  // The origin has already moved by d, so the size loses d for each of two sides: at scale 2, "10
  // 10 200 300" becomes "10.50 10.50 199.00 299.00".
  w -= 2 * d;
  h -= 2 * d;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) {
    return false;
  }
  // A float in "%.2f" takes at most 42 characters.
  char text[256];
  int n = std::snprintf(text, sizeof text, "%.2f %.2f %.2f %.2f ESPrs\r\n", static_cast<double>(x),
                        static_cast<double>(y), static_cast<double>(w), static_cast<double>(h));
  if (n < 0 || static_cast<size_t>(n) >= sizeof text) return false;
  rewritten->assign(text, static_cast<size_t>(n));
  return true;
}

}  // namespace pjlwrap
