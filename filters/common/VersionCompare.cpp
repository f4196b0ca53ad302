// Dotted version numbers compared component by component.
#include "common/VersionCompare.h"

#include <cstring>

#include "common/Str2num.h"

namespace {

// The value of the component at *p, and *p moved past its ".".
int nextComponent(const char** p) {
  if (!*p) return 0;
  int value = str2num(*p);
  const char* dot = std::strchr(*p, '.');
  *p = dot ? dot + 1 : nullptr;
  return value;
}

}  // namespace

int CompareVersionStr(const char* a, const char* b) {
  if (!a || !b) return 0;
  for (int i = 0; i < 3; ++i) {
    int x = nextComponent(&a);
    int y = nextComponent(&b);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}
