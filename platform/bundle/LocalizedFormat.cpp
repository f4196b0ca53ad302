// Localized texts with values.
#include "bundle/LocalizedFormat.h"

namespace platform {
namespace bundle {
namespace {

// The position of a "%N$@" conversion at text[at] ("%" included) and its
// length; 0 when there is none there.
size_t positional(const std::string& text, size_t at, size_t* position) {
  size_t i = at + 1;
  size_t n = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - at <= 4) {
    n = n * 10 + static_cast<size_t>(text[i] - '0');
    ++i;
  }
  if (i == at + 1 || n == 0 || text.compare(i, 2, "$@") != 0) return 0;
  *position = n;
  return i + 2 - at;
}

}  // namespace

std::string formatLocalized(const std::string& format, const std::vector<std::string>& values) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    if (format.compare(i, 2, "%%") == 0) {
      out += '%';
      ++i;
      continue;
    }
    size_t position = 0;
    size_t length = 0;
    if (format.compare(i, 2, "%@") == 0) {
      position = ++next;
      length = 2;
    } else {
      length = positional(format, i, &position);
    }
    if (length == 0 || position > values.size()) {
      out += format.substr(i, length == 0 ? 1 : length);
    } else {
      out += values[position - 1];
    }
    if (length > 0) i += length - 1;
  }
  return out;
}

}  // namespace bundle
}  // namespace platform
