// The recording frame services of the tests.
#include "FakeFrameServices.h"

namespace panesuite {

FakeFrameServices::FakeFrameServices() : previous_(setFrameServices(this)) {}

FakeFrameServices::~FakeFrameServices() {
  setFrameServices(previous_);
}

void FakeFrameServices::log(const std::string& line) {
  if (keepLines) lines.push_back(line);
}

int FakeFrameServices::AHRegisterHelpBook(const std::string& path) {
  helpBooks.push_back(path);
  return helpResult;
}

int FakeFrameServices::AHGotoPage(const std::string& book, const std::string& page,
                                  const std::string& anchor) {
  helpPages.push_back(book + "|" + page + "|" + anchor);
  return helpResult;
}

size_t FakeFrameServices::count(const std::string& line, bool prefix) const {
  size_t n = 0;
  for (const std::string& l : lines) {
    if (prefix ? l.compare(0, line.size(), line) == 0 : l == line) ++n;
  }
  return n;
}

}  // namespace panesuite
