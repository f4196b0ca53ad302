// Help books: Linux has no help viewer, so registering a book and opening
// a page are recorded (tests and panehost read the record) and answer 0.
#pragma once
#include <string>
#include <vector>

namespace platform {
namespace widgets {

struct HelpRequest {
  std::string kind;  // "register" or "goto"
  std::string book;  // the bundle path, or the book name
  std::string page;
  std::string anchor;
};

class HelpViewer {
 public:
  static HelpViewer& shared();
  int registerHelpBook(const std::string& bundlePath);
  int gotoPage(const std::string& book, const std::string& page, const std::string& anchor);
  const std::vector<HelpRequest>& requests() const { return requests_; }
  void clear() { requests_.clear(); }

 private:
  std::vector<HelpRequest> requests_;
};

}  // namespace widgets
}  // namespace platform
