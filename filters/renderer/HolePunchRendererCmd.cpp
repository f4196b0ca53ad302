// Hole punch: pages copied in order, turned for right to left.
#include "HolePunchRendererCmd.h"

#include <algorithm>

#include "Logger.h"
#include "PagePlacement.h"
#include "RendererEngine.h"

// Copies the document one to one: calculatePage fills the page list, and execute looks its page up
// there and passes it with the calculator to renderTransformedPage. Until calculatePage has run
// the list is empty and execute draws nothing.
HolePunchRendererCmd::HolePunchRendererCmd(RendererEngine* engine, PrintOption* options,
                                           CTMCalculator* calculator)
    : Command(engine), options_(options), calculator_(calculator) {}

int HolePunchRendererCmd::calculatePage() {
  Logger log("HolePunch", "calculatePage");
  int count = engine_ ? std::max(0, engine_->engGetSourcePageCount()) : 0;
  // Emptied first, so that a repeated call does not append the pages twice.
  pageList_.clear();
  for (int page = 1; page <= count; ++page) pageList_.push_back(page);
  log.Log("Page Count =%d", count);
  return count;
}

void HolePunchRendererCmd::execute(int page) {
  Logger log("HolePunch", "execute");
  // Page 0 would pass the size test and then wrap to a huge index, hence the separate lower bound.
  if (!engine_ || page < 1 || static_cast<size_t>(page) > pageList_.size()) return;
  int source = pageList_[static_cast<size_t>(page) - 1];
  log.Log("Current Page Number =%d, src Page Number =%d", page, source);
  renderTransformedPage(*engine_, calculator_, page, source);
}
