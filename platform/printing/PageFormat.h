// The document's page format: orientation (1 portrait, 2 landscape,
// 3 reverse portrait, 4 reverse landscape) and paper (its name, its
// unadjusted rectangle in points from the PPD's page size, and the
// destination paper's name).
#pragma once
#include <cups/ppd.h>

#include <string>

namespace platform {
namespace printing {

struct PaperRect {
  double top = 0, left = 0, bottom = 0, right = 0;
};

struct Paper {
  std::string name;
  PaperRect unadjusted;
  std::string destinationName;
};

class PageFormat {
 public:
  int orientation() const { return orientation_; }
  // 1 to 4; false for any other value.
  bool setOrientation(int orientation);
  const Paper& paper() const { return paper_; }
  void setPaper(Paper paper) { paper_ = std::move(paper); }
  // The paper of a PPD page size (null: the PPD's marked or default size);
  // false when the PPD has no such size.
  bool setPaperFromPPD(ppd_file_t* ppd, const char* sizeName);

 private:
  int orientation_ = 1;
  Paper paper_;
};

}  // namespace printing
}  // namespace platform
