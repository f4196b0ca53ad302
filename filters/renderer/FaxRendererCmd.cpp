// The fax cover page and the pages after it.
#include "FaxRendererCmd.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "CTMCalculator.h"
#include "ColumnText.h"
#include "Logger.h"
#include "PanelFrameEx.h"
#include "ParagraphFrameEx.h"
#include "PrintOption.h"
#include "RendererEngine.h"
#include "Utility.h"

// Counts the pages of a fax pass, maps each output page to a source page and composes the cover
// from rows of caption and text. calculatePage has to run first: its count is what the page list
// is built from at the first execute, and what the cover prints. The system version, read once
// here, decides for both the count and the list whether the cover replaces source page 1 or goes
// in front of it.
FaxRendererCmd::FaxRendererCmd(RendererEngine* engine, PrintOption* options,
                               CTMCalculator* calculator)
    : Command(engine), options_(options), calculator_(calculator) {
  Utility::getCurrentOSDetails(osType_, osMajor_, osMinor_);
}

bool FaxRendererCmd::isReplacing() const {
  // osMajor_ is not the Darwin release number: release 13.4.0 stays below 10 here and 14.0.0
  // reaches it, as the tests show.
  return osType_ == OS_DARWIN && osMajor_ >= 10;
}

int FaxRendererCmd::calculatePage() {
  Logger log("FaxRendererCmd", "calculatePage");
  int count = engine_ ? std::max(0, engine_->engGetSourcePageCount()) : 0;
  if (options_ && options_->isFaxCoverOn()) {
    if (isReplacing()) {
      log.Log("Page count is same in case of OS 10.10 and above");
    } else {
      // Three source pages make four output pages with the cover in front, but three when it
      // replaces page 1.
      ++count;
    }
  }
  log.Log("Total Page Count = %d,", count);
  pageCount_ = count;
  return count;
}

void FaxRendererCmd::reorderPages() {
  Logger log("FaxRendererCmd", "reorderPages");
  bool faxCover = options_ && options_->isFaxCoverOn();
  // For three source pages a cover in front gives the list 0, 1, 2, 3; a replacing cover gives 1,
  // 2, 3, whose first entry is passed over because execute draws the cover for page 1.
  int first = !faxCover || isReplacing() ? 1 : 0;
  log.Log("srcPageNumber%d,", first);
  pageList_.clear();
  for (int i = 0; i < pageCount_; ++i) pageList_.push_back(first + i);
}

void FaxRendererCmd::execute(int page) {
  Logger log("FaxRendererCmd", "execute");
  // The list is built once, from the count at that moment; a later calculatePage does not change a
  // list already filled.
  if (pageList_.empty()) reorderPages();
  if (!engine_ || page < 1) return;
  if (page == 1 && options_ && options_->isFaxCoverOn()) {
    drawCoverPage();
  } else if (static_cast<size_t>(page) <= pageList_.size()) {
    engine_->engRenderPage(pageList_[static_cast<size_t>(page) - 1]);
  }
}

std::unique_ptr<ColumnText> FaxRendererCmd::createColumnText(const std::string& text,
                                                             int widthPercent,
                                                             TextAlignment alignment, bool bold) {
  auto column = std::make_unique<ColumnText>(text, widthPercent);
  column->setTextAlignment(alignment);
  // The empty name and size 0 leave the column's default font name and size as they are.
  if (bold) column->setFont(kTypeFaceBold, "", 0);
  return column;
}

std::unique_ptr<ParagraphFrameEx> FaxRendererCmd::createParagraphText(int columns,
                                                                      const std::string& caption,
                                                                      const std::string& text,
                                                                      bool bold) {
  auto paragraph = std::make_unique<ParagraphFrameEx>(engine_, columns);
  paragraph->addTextColumn(createColumnText(caption, 25, kAlignRight, false).release());
  paragraph->addTextColumn(createColumnText(text, 75, kAlignLeft, bold).release());
  return paragraph;
}

std::string FaxRendererCmd::currentDate() const {
  char text[512] = "";
  std::time_t now = std::time(nullptr);
  std::tm local;
  // The buffer starts empty, so a failed localtime_r leaves the date blank.
  if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%a %b %d %T %Z %Y", &local);
  return text;
}

// Needs an engine; execute checks for one before it calls this.
void FaxRendererCmd::drawCoverPage() {
  Logger log("FaxRendererCmd", "drawCoverPage");
  PageRect rect = engine_->engGetSourcePageSize(1, 1);
  TransformationMatrix* matrix = calculator_ ? calculator_->getTransformation(1, rect) : nullptr;
  if (matrix) {
    log.Log("%s", "FaxRendererCmd  pCTM != 0");
    // Saved before the turn is set, so that the restore at the end keeps it off the following
    // pages.
    engine_->engSaveState();
    engine_->engSetCTM(matrix);
  }
  // A page 612 wide and 792 high gets margins of 30.6 and 39.6; one 200 wide would get 10 and is
  // raised to 15.
  Offset margin{std::max(15.0, rect.width * 5 / 100), std::max(15.0, rect.height * 5 / 100)};
  PanelFrameEx panel(engine_, margin);
  panel.setTextDirection(options_ && options_->isRTLon() ? kDirectionRightToLeft
                                                         : kDirectionLeftToRight);
  // Both strings are reused from row to row; without options they stay empty and the rows are
  // still added.
  std::string caption, text;
  if (options_) options_->getFaxToInfo(caption, text);
  std::unique_ptr<ParagraphFrameEx> to = createParagraphText(2, caption, text, false);
  to->setStartOffset({0, margin.y}, true);
  panel.addGraphicsObject(to.release());
  if (options_) options_->getFaxFromInfo(caption, text);
  panel.addGraphicsObject(createParagraphText(2, caption, text, false).release());
  if (options_) options_->getFaxDateInfo(caption);
  panel.addGraphicsObject(createParagraphText(2, caption, currentDate(), false).release());
  if (options_) options_->getFaxSubjectInfo(caption, text);
  panel.addGraphicsObject(createParagraphText(2, caption, text, true).release());
  if (options_) options_->getFaxCountInfo(caption);
  char count[16];
  // The cover is not counted: four output pages print 3, and three with a replacing cover print 2.
  std::snprintf(count, sizeof count, "%d", pageCount_ - 1);
  panel.addGraphicsObject(createParagraphText(2, caption, count, false).release());
  if (options_) options_->getFaxMesageInfo(text);
  auto message = std::make_unique<ParagraphFrameEx>(engine_, 1);
  // Sets the message apart from the rows above it by 25 more than the usual spacing.
  message->setStartOffset({0, 25}, true);
  message->addTextColumn(createColumnText(text, 100, kAlignLeft, false).release());
  panel.addGraphicsObject(message.release());
  panel.draw();
  // Must follow the same condition as the save above, so that saves and restores stay paired.
  if (matrix) engine_->engRestoreState();
}
