// The recorded help requests.
#include "widgets/HelpViewer.h"

namespace platform {
namespace widgets {

// Appends help requests to a list in one process-wide viewer, built on first use, and always
// answers 0; entries stay until clear is called, across tests in the same process.
HelpViewer& HelpViewer::shared() {
  static HelpViewer viewer;
  return viewer;
}

int HelpViewer::registerHelpBook(const std::string& bundlePath) {
  requests_.push_back(HelpRequest{"register", bundlePath, "", ""});
  return 0;
}

int HelpViewer::gotoPage(const std::string& book, const std::string& page,
                         const std::string& anchor) {
  requests_.push_back(HelpRequest{"goto", book, page, anchor});
  return 0;
}

}  // namespace widgets
}  // namespace platform
