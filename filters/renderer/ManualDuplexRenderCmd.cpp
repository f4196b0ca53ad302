// Manual duplex: the two-run page order and the instruction page.
#include "ManualDuplexRenderCmd.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "ColumnText.h"
#include "InstDirectionShape.h"
#include "Logger.h"
#include "PageListText.h"
#include "PanelFrameEx.h"
#include "ParagraphFrameEx.h"
#include "PrintOption.h"
#include "RendererEngine.h"
#include "ResourceHandler.h"
#include "Utility.h"

namespace {

// Far beyond any document; keeps the print order's arithmetic in an int.
constexpr int64_t kMaxPages = 1000000;

}  // namespace

// Options may be null; then both facings stay down and a side holds one page. The lower limit of 1
// matters: with 0 pages to a side, reorderPages would divide by zero and the loops of
// insertReorderPageList would never advance.
ManualDuplexRenderCmd::ManualDuplexRenderCmd(RendererEngine* engine, PrintOption* options,
                                             CTMCalculator* calculator)
    : Command(engine), options_(options), calculator_(calculator) {
  if (options_) {
    trayUp_ = options_->isTrayUp();
    binUp_ = options_->isBinUp();
    numberUp_ = std::max(1, options_->getNUpValue());
  }
}

// Later calls return the stored count, so the positions execute relies on do not move. A missing
// engine or a negative count gives zero pages; an empty order is not kept as a result, and the
// next call asks the engine again.
int ManualDuplexRenderCmd::calculatePage() {
  Logger log("ManualDuplexRenderCmd", "calculatePage");
  if (!sourceList_.empty() && !printOrder_.empty()) return pageCount_;
  sourceList_.clear();
  printOrder_.clear();
  int64_t count = engine_ ? std::clamp<int64_t>(engine_->engGetSourcePageCount(), 0, kMaxPages) : 0;
  for (int page = 1; page <= count; ++page) sourceList_.push_back(page);
  reorderPages();
  pageCount_ = static_cast<int>(printOrder_.size());
  log.Log("Page Count =%d", pageCount_);
  return pageCount_;
}

// Adds exactly N entries, with 0 for places past the last page: with 3 pages and N = 2, start 3
// adds 3 and 0.
void ManualDuplexRenderCmd::appendSide(int start) {
  int pages = static_cast<int>(sourceList_.size());
  for (int i = 0; i < numberUp_; ++i) {
    int page = start + i;
    printOrder_.push_back(page > pages ? 0 : page);
  }
}

int ManualDuplexRenderCmd::appendBlankSide() {
  // Taken before the insert and counted from 1, as execute counts pages: after three entries the
  // blank side starts at 4.
  int position = static_cast<int>(printOrder_.size()) + 1;
  printOrder_.insert(printOrder_.end(), static_cast<size_t>(numberUp_), 0);
  return position;
}

// A sheet takes 2N pages, so starts are 2N apart. For N = 2 and 8 pages the kinds start at 1, 5;
// at 5, 1; at 3, 7; and at 7, 3. The count must be a multiple of 2N, or the backward runs, which
// start from the end, would pick the wrong pages.
void ManualDuplexRenderCmd::insertReorderPageList(int kind, int paddedCount) {
  int n = numberUp_, a = paddedCount;
  switch (kind) {
    case 1:
      for (int start = 1; start <= a; start += 2 * n) appendSide(start);
      break;
    case 2:
      for (int start = a + 1 - 2 * n; start > 0; start -= 2 * n) appendSide(start);
      break;
    case 3:
      if (n < a) {
        for (int start = n + 1; start <= a; start += 2 * n) appendSide(start);
      }
      break;
    case 4:
      for (int start = a + 1 - n; start > 0; start -= 2 * n) appendSide(start);
      break;
    default:
      break;
  }
}

void ManualDuplexRenderCmd::reorderPages() {
  Logger log("ManualDuplexRenderCmd", "reorderPages");
  int pages = static_cast<int>(sourceList_.size());
  // The instruction position stays 0 here, which no page number matches, so nothing is drawn or
  // written for an empty document.
  if (pages == 0) return;
  logManualDuplexPage(sourceList_);
  int sheet = 2 * numberUp_;
  // Rounds up to whole sheets so that both runs have equally many sides: 5 pages with N = 1 become
  // 6, 3 pages with N = 2 become 4.
  int padded = (pages + sheet - 1) / sheet * sheet;
  // In each branch the blank side is the back of the instruction page's sheet, so moving one means
  // moving the other. With the bin face up the instruction page ends the first run, otherwise it
  // begins it. The blank side comes last with the tray face up and between the runs otherwise.
  // Five pages with both up give 1 3 5, instruction, 2 4 0, blank.
  if (trayUp_ && binUp_) {
    insertReorderPageList(1, padded);
    instructionPage_ = appendBlankSide();
    insertReorderPageList(3, padded);
    blankPage_ = appendBlankSide();
  } else if (trayUp_) {
    instructionPage_ = appendBlankSide();
    insertReorderPageList(1, padded);
    insertReorderPageList(4, padded);
    blankPage_ = appendBlankSide();
  } else if (binUp_) {
    insertReorderPageList(2, padded);
    instructionPage_ = appendBlankSide();
    blankPage_ = appendBlankSide();
    insertReorderPageList(3, padded);
  } else {
    instructionPage_ = appendBlankSide();
    insertReorderPageList(3, padded);
    blankPage_ = appendBlankSide();
    insertReorderPageList(1, padded);
  }
  logManualDuplexPage(printOrder_);
}

void ManualDuplexRenderCmd::logManualDuplexPage(const std::vector<int>& pages) {
  Logger log("ManualDuplexRenderCmd", "logManualDuplexPage");
  log.Log("%s", pageListText(pages).c_str());
}

// Needs the order from calculatePage; pages outside it are ignored. The page-info entries are
// written only when the instruction page comes up. With N above 1 the rest of its side consists of
// ordinary blank entries, rendered as page 0.
void ManualDuplexRenderCmd::execute(int page) {
  Logger log("ManualDuplexRenderCmd", "execute");
  if (!engine_ || page < 1) return;
  if (page == instructionPage_) {
    drawInstrustionPage();
    writePageInfoToFile();
  } else if (static_cast<size_t>(page) <= printOrder_.size()) {
    engine_->engRenderPage(printOrder_[static_cast<size_t>(page) - 1]);
  }
}

bool ManualDuplexRenderCmd::writePageInfoToFile() {
  if (!options_) return false;
  options_->writeInstPageNumber(instructionPage_);
  options_->writeBlankPageNumber(blankPage_);
  return options_->writePageCount(pageCount_);
}

bool ManualDuplexRenderCmd::init() {
  Logger log("ManualDuplexRenderCmd", "init");
  int feed = options_ ? options_->getFeedDirection() : 1;
  int binding = options_ ? options_->getBindingOption() : 0;
  bool booklet = options_ && options_->getBookletOption();
  auto localized = [this](const char* key) {
    return resHandler_ ? resHandler_->getLocalizedString(key) : std::string();
  };
  heading_ = localized("INSTRUCTION_PAGE_HEADING");
  arrowDirection_ = booklet || binding == 2 ? 1 : 0;
  const char* key = nullptr;
  // Has to come first, because it also covers tray and bin both face up. The key stays null, so
  // the page is drawn with an empty information text.
  if (binUp_ && feed == 0) {
    log.Log("ERROR : Not able to derive %s . Invalid PPD QenManualBooklet value.",
            "Instruction Page Info");
  } else if (trayUp_ && binUp_) {
    key = "INSTRUCTION_PAGE_INFO_FACE_AWAY_ARROW_DOWN";
  } else if (trayUp_) {
    key = feed == 0 ? "INSTRUCTION_PAGE_INFO_FACE_DOWN_ARROW_TOWARDS"
                    : "INSTRUCTION_PAGE_INFO_FACE_DOWN_ARROW_AWAY";
  } else if (binUp_ || feed != 0) {
    key = "INSTRUCTION_PAGE_INFO_FACE_UP_ARROW_AWAY";
  } else {
    key = "INSTRUCTION_PAGE_INFO_FACE_UP_ARROW_TOWARDS";
  }
  infoText_ = key ? localized(key) : std::string();
  todoText_ = localized("INSTRUCTION_PAGE_TODO");
  return true;
}

namespace {

// Both the column and, at the callers, the paragraph are passed on by release, so nothing here may
// use or delete them afterwards.
std::unique_ptr<ParagraphFrameEx> textRow(RendererEngine* engine, std::unique_ptr<ColumnText> text,
                                          double above) {
  auto paragraph = std::make_unique<ParagraphFrameEx>(engine, 1);
  paragraph->setStartOffset({0, above}, true);
  paragraph->addTextColumn(text.release());
  return paragraph;
}

}  // namespace

void ManualDuplexRenderCmd::drawInstrustionPage() {
  Logger log("ManualDuplexRenderCmd", "drawInstrustionPage");
  // The texts are fetched only now, so the handler must be set, and still alive, when the
  // instruction page is executed.
  init();
  PageRect rect = engine_->engGetSourcePageSize(1, 0);
  // Five percent of each dimension but at least 15: a page 612 wide and 792 high gets 30.6 and
  // 39.6.
  Offset margin{std::max(15.0, rect.width * 5 / 100), std::max(15.0, rect.height * 5 / 100)};
  PanelFrameEx panel(engine_, margin);
  panel.setTextDirection(Utility::isCurrentLocaleLangRTL() ? kDirectionRightToLeft
                                                           : kDirectionLeftToRight);
  auto heading = std::make_unique<ColumnText>(heading_, 100);
  heading->setTextAlignment(kAlignCenter);
  heading->setUnderlineStyle(1);
  heading->setFont(kTypeFaceBold, "Arial", 20);
  panel.addGraphicsObject(textRow(engine_, std::move(heading), margin.y).release());
  // Rows are added in the order they appear down the page. The rectangle takes height before
  // width; at a page width of 612 the arrow's box is 306 wide and starts 153 in.
  auto arrow = std::make_unique<InstDirectionShape>(
      engine_, arrowDirection_, PageRect{0, 0, rect.height / 2, rect.width / 2, 0});
  arrow->setStartOffset({rect.width * 0.25, 0});
  panel.addGraphicsObject(arrow.release());
  panel.addGraphicsObject(
      textRow(engine_, std::make_unique<ColumnText>(infoText_, 100), margin.y).release());
  panel.addGraphicsObject(
      textRow(engine_, std::make_unique<ColumnText>(todoText_, 100), margin.y).release());
  panel.draw();
}
