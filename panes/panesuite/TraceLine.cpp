// The trace-line formatter.
#include "TraceLine.h"

#include <cstring>

namespace panesuite {
namespace {

// Length of the conversion that starts after a "%", 0 when none does.
size_t conversionLength(const char* p) {
  static const char* const kConversions[] = {"@",  "d",   "i",   "u",  "ld", "lu",
                                             "li", "lld", "llu", "zu", "zd"};
  size_t best = 0;
  for (const char* c : kConversions) {
    size_t n = std::strlen(c);
    if (n > best && std::strncmp(p, c, n) == 0) best = n;
  }
  return best;
}

}  // namespace

std::string formatTrace(const char* format, std::initializer_list<TraceArg> args) {
  std::string out;
  auto next = args.begin();
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    // Looking one character ahead stays inside the string, since at worst it reads the closing
    // null.
    if (p[1] == '%') {
      out += '%';
      ++p;
      continue;
    }
    size_t n = conversionLength(p + 1);
    // An unknown conversion costs no argument. Just the "%" is written here and the next turns
    // copy the rest, so "50% off" comes out unchanged.
    if (n == 0) {
      out += '%';
      continue;
    }
    if (next != args.end()) out += (next++)->text();
    // This stops on the conversion's last character and the loop's own step passes it: for "%ld",
    // n is 2 and p lands on "d".
    p += n;
  }
  return out;
}

}  // namespace panesuite
