// The recording frame services of the tests.
#include "FakeFrameServices.h"

#include "HelpBook.h"
#include "system/SystemPaths.h"

namespace panesuite {

// Installs itself on construction and keeps the services that were there before, so several of
// these must be destroyed in the reverse order of their making.
FakeFrameServices::FakeFrameServices() : previous_(setFrameServices(this)) {}

FakeFrameServices::~FakeFrameServices() {
  setFrameServices(previous_);
}

void FakeFrameServices::log(const std::string& line) {
  if (keepLines) lines.push_back(line);
}

// Records the path and answers with helpResult, so a test can choose whether registering succeeds.
int FakeFrameServices::AHRegisterHelpBook(const std::string& path) {
  helpBooks.push_back(path);
  return helpResult;
}

int FakeFrameServices::AHGotoPage(const std::string& book, const std::string& page,
                                  const std::string& anchor) {
  helpPages.push_back(book + "|" + page + "|" + anchor);
  return helpResult;
}

// Counts whole-line matches, or with prefix the lines that begin with the given text.
size_t FakeFrameServices::count(const std::string& line, bool prefix) const {
  size_t n = 0;
  for (const std::string& l : lines) {
    if (prefix ? l.compare(0, line.size(), line) == 0 : l == line) ++n;
  }
  return n;
}

FakeFrameServices& quietFrameServices() {
  // Set up once, on the first call, and never deleted, so the quiet services are not taken out
  // again by the destructor.
  static FakeFrameServices* services = [] {
    auto* made = new FakeFrameServices;
    made->keepLines = false;
    setHelpBookPathFormatForTesting("/nonexistent/veldora-fuzz/%@/PaneSuite.bundle");
    // The panels take shares of the diagnostics switch: never a real marker.
    platform::system::setSystemPath("startlog", "/nonexistent/veldora-fuzz/startlog");
    return made;
  }();
  return *services;
}

}  // namespace panesuite
