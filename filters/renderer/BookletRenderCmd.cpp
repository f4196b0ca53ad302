// Booklet imposition: covers, padding, bundles and the sheet order.
#include "BookletRenderCmd.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "Logger.h"
#include "PageListText.h"
#include "PagePlacement.h"
#include "PrintOption.h"
#include "RendererEngine.h"

// Turns a document's pages into booklet order and draws them one output page at a time.
// calculatePage must run first: it numbers the source pages, adds blanks for covers and padding,
// and reports the count. The first execute then derives the sheet order from that list through
// reorderPages, and later calls look up their source page in it. Both lists hold source page
// numbers from 1, with 0 for a blank. The engine, options and calculator are borrowed and must
// outlive the command.
BookletRenderCmd::BookletRenderCmd(RendererEngine* engine, PrintOption* options,
                                   CTMCalculator* calculator)
    : Command(engine), options_(options), calculator_(calculator) {}

int BookletRenderCmd::calculatePage() {
  Logger log("Booklet", "calculatePage");
  // A missing engine or a negative count is treated as an empty document.
  int sourcePages = engine_ ? std::max(0, engine_->engGetSourcePageCount()) : 0;
  logicalPages_.clear();
  for (int page = 1; page <= sourcePages; ++page) logicalPages_.push_back(page);
  addCoverPage();
  pageCount_ = static_cast<int>(logicalPages_.size());
  log.Log("Page Count =%d", pageCount_);
  writePageCountToFile(pageCount_);
  return pageCount_;
}

// Inserts blanks in front of the last `fromEnd` entries (at the front when
// the list is shorter).
void BookletRenderCmd::insertBlanks(size_t fromEnd, int count) {
  if (count <= 0) return;
  size_t at = logicalPages_.size() > fromEnd ? logicalPages_.size() - fromEnd : 0;
  logicalPages_.insert(logicalPages_.begin() + static_cast<std::ptrdiff_t>(at),
                       static_cast<size_t>(count), 0);
}

// The front covers come first, since their blanks change the length that the back cover padding is
// computed from. Padding goes in front of the back cover entries so that these stay last. A back
// cover letter other than 'y' or 'n' matches no branch and leaves the padding to padPage, at the
// end.
void BookletRenderCmd::addCoverPage() {
  Logger log("Booklet", "addCoverPage");
  if (options_ && options_->isBookletCoverOn()) {
    if (options_->getBookletCover(OUTSIDE_FRONT_COVER) == 'n') {
      logicalPages_.insert(logicalPages_.begin(), 0);
      log.Log("CoverPage outside_frontCover =%s", "No");
    }
    if (options_->getBookletCover(INSIDE_FRONT_COVER) == 'n') {
      // The blank goes behind the first entry, or to the front of an empty list, where position 1
      // would be out of range.
      size_t second = std::min<size_t>(1, logicalPages_.size());
      logicalPages_.insert(logicalPages_.begin() + static_cast<std::ptrdiff_t>(second), 0);
      log.Log("CoverPage inside_frontCover =%s", "No");
    }
    char insideBack = options_->getBookletCover(INSIDE_BACK_COVER);
    char outsideBack = options_->getBookletCover(OUTSIDE_BACK_COVER);
    log.Log("CoverPage inside_backCover =%s, outside_backCover =%s",
            insideBack == 'y' ? "Yes" : "No", outsideBack == 'y' ? "Yes" : "No");
    if (insideBack == 'n' && outsideBack == 'y') {
      // Six pages become 1 2 3 4 5 0 6, seven entries; one more blank before the last gives 1 2 3
      // 4 5 0 0 6.
      insertBlanks(1, 1);
      insertBlanks(1, getPaddingNumber(logicalPages_));
    } else if (insideBack == 'y' && outsideBack == 'n') {
      // The blank outside back cover is added before the padding is counted, and the padding lands
      // in front of the last two entries: 1 2 3 4 5 0 6 0 for six pages.
      logicalPages_.push_back(0);
      insertBlanks(2, getPaddingNumber(logicalPages_));
    } else if (insideBack == 'n' && outsideBack == 'n') {
      logicalPages_.insert(logicalPages_.end(), 2, 0);
    } else if (insideBack == 'y' && outsideBack == 'y') {
      insertBlanks(2, getPaddingNumber(logicalPages_));
    }
  }
  padPage();
  logBookletPage(logicalPages_);
}

void BookletRenderCmd::padPage() {
  size_t rest = logicalPages_.size() % 4;
  if (rest != 0) logicalPages_.insert(logicalPages_.end(), 4 - rest, 0);
}

// Seven entries need 1 blank, six need 2; a multiple of four or an empty list needs none.
int BookletRenderCmd::getPaddingNumber(const std::vector<int>& pages) {
  Logger log("Booklet", "getPaddingNumber");
  int rest = static_cast<int>(pages.size() % 4);
  int padding = (!pages.empty() && rest != 0) ? 4 - rest : 0;
  log.Log("Pad Pages for %d", padding);
  return padding;
}

int BookletRenderCmd::getLogicalPagesPerBundle() {
  Logger log("Booklet", "getLogicalPagesPerBundle");
  int sheets = options_ ? options_->getBundleSize() : 0;
  int64_t total = static_cast<int64_t>(logicalPages_.size());
  // A bundle size of 0, a negative one or one larger than the document
  // gives one bundle of the whole list.
  int64_t perBundle =
      sheets > 0 ? std::min<int64_t>(4 * static_cast<int64_t>(sheets), total) : total;
  log.Log("Pages per bundle %d", static_cast<int>(perBundle));
  return static_cast<int>(perBundle);
}

void BookletRenderCmd::reorderPages() {
  Logger log("Booklet", "reorderPages");
  sheetOrder_.clear();
  int perBundle = getLogicalPagesPerBundle();
  bool rtl = options_ && options_->isRTLon();
  // The list is a multiple of four; sheets take four entries each.
  int count = static_cast<int>(logicalPages_.size() / 4 * 4);
  if (perBundle <= 0) perBundle = count;
  for (int pos = 0; pos < count;) {
    // The last bundle may be shorter: 12 entries at 8 per bundle give 8, then 4. Bundles stay
    // multiples of four because the padded list is one.
    int bundle = std::min(perBundle, count - pos);
    log.Log("Reorder start pos =%d, pagesPerBundle =%d", pos, bundle);
    int half = bundle / 2;
    for (int sheet = 0; sheet < bundle / 4; ++sheet) {
      // Sheets run from the middle of the bundle outwards. With eight entries half is 4: sheet 0
      // has left 3 and right 4 and takes pages 4 5 6 3, sheet 1 has left 1 and right 6 and takes 2
      // 7 8 1. The last sheet reaches left - 1 = pos, so the indexes stay inside the bundle.
      int left = pos + half - 1 - 2 * sheet;
      int right = pos + half + 2 * sheet;
      if (rtl) {
        log.Log("RTL is enabled and value is =%d", 1);
        sheetOrder_.insert(sheetOrder_.end(), {logicalPages_[right], logicalPages_[left],
                                               logicalPages_[left - 1], logicalPages_[right + 1]});
      } else {
        log.Log("RTL is disabled and value is =%d", 0);
        sheetOrder_.insert(sheetOrder_.end(), {logicalPages_[left], logicalPages_[right],
                                               logicalPages_[right + 1], logicalPages_[left - 1]});
      }
    }
    pos += bundle;
  }
  logBookletPage(sheetOrder_);
}

bool BookletRenderCmd::writePageCountToFile(int count) {
  return options_ && options_->writePageCount(count);
}

void BookletRenderCmd::logBookletPage(const std::vector<int>& pages) {
  Logger log("Booklet", "logBookletPage");
  log.Log("%s", pageListText(pages).c_str());
}

void BookletRenderCmd::execute(int page) {
  Logger log("Booklet", "execute");
  // The order is built once and kept for the pages that follow.
  if (sheetOrder_.empty()) reorderPages();
  if (!engine_ || page < 1 || static_cast<size_t>(page) > sheetOrder_.size()) return;
  int source = sheetOrder_[static_cast<size_t>(page) - 1];
  log.Log("Current Page Number =%d, src Page Number =%d", page, source);
  renderTransformedPage(*engine_, calculator_, page, source);
}
