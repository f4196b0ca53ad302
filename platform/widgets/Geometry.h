// Frames and text ranges as the widgets keep them: a rectangle in points and
// a range of UTF-16 units.
#pragma once
#include <cstddef>

namespace platform {
namespace widgets {

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
};

struct Range {
  size_t location = 0;
  size_t length = 0;
};

}  // namespace widgets
}  // namespace platform
