// Booklet imposition: the logical page list (source pages plus blanks for
// unprinted covers and padding to a multiple of four), reordered sheet by
// sheet and bundle by bundle, one logical page per output page.
#pragma once
#include <cstddef>
#include <vector>

#include "Command.h"

class CTMCalculator;
class PrintOption;

class BookletRenderCmd : public Command {
 public:
  BookletRenderCmd(RendererEngine* engine, PrintOption* options, CTMCalculator* calculator);

  // Builds the logical page list, hands its length to the page-info file
  // and returns it.
  int calculatePage() override;
  // Draws output page `page` (from 1); a page past the list draws nothing.
  void execute(int page) override;

  void reorderPages();
  void addCoverPage();
  void padPage();
  int getPaddingNumber(const std::vector<int>& pages);
  int getLogicalPagesPerBundle();
  bool writePageCountToFile(int count);
  void logBookletPage(const std::vector<int>& pages);

  const std::vector<int>& getLogicalPages() const { return logicalPages_; }
  const std::vector<int>& getSheetOrder() const { return sheetOrder_; }

 private:
  void insertBlanks(std::size_t fromEnd, int count);

  int pageCount_ = 0;
  std::vector<int> logicalPages_;  // source pages from 1, 0 for a blank
  std::vector<int> sheetOrder_;    // logicalPages_ in printing order
  PrintOption* options_;           // lent
  CTMCalculator* calculator_;      // lent
};
