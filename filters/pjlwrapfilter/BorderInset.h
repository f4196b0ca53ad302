// The print system's page border moved inward: its filter strokes the
// border rectangle on the very edge of the imageable area, where the
// printer may cut it off, so every side moves one device-space unit in.
#pragma once
#include <cstddef>
#include <string>

// Both read a NUL-terminated line of length bytes (as psgets gives it).
namespace pjlwrap {

// A line holding "translate" and "scale", read as
// "tx ty translate sx sy scale": its x scale goes to *xScale when read.
void vReadBorderScale(const char* line, size_t length, float* xScale);

// A line holding "ESPrs" and a line end, read as "x y w h ESPrs": with all
// four numbers read and w and h not 0, *rewritten gets the rectangle moved
// 1 / xScale inward on each side ("%.2f %.2f %.2f %.2f ESPrs" CR LF) and the
// answer is true. A result that is not a finite number leaves the line as
// it is, since the printer could not run it.
bool bInsetBorderRect(const char* line, size_t length, float xScale, std::string* rewritten);

}  // namespace pjlwrap
