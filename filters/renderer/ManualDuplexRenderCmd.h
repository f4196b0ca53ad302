// Manual duplex: the pages reordered for printing both sides of the paper
// in two runs through a printer without a duplexer. One run prints a side
// of every sheet, an instruction page tells the user how to put the stack
// back, the other run prints the other sides. The order follows how the
// input tray and the output bin face; a side is N logical pages
// (number-up). The page-info file learns where the instruction page and
// the blank side stand and how many pages there are.
#pragma once
#include <string>
#include <vector>

#include "Command.h"
#include "RendererTypes.h"

class CTMCalculator;
class PrintOption;
class ResourceHandler;

class ManualDuplexRenderCmd : public Command {
 public:
  ManualDuplexRenderCmd(RendererEngine* engine, PrintOption* options, CTMCalculator* calculator);

  void setLocalizedResHandler(ResourceHandler* handler) { resHandler_ = handler; }
  // Builds the print order once; its length.
  int calculatePage() override;
  // The instruction page at its position (and the page-info entries), the
  // source page of the print order elsewhere; 0 is a blank page.
  void execute(int page) override;

  void reorderPages();
  // Appends the sides of one run: 1 front sides first to last, 2 front
  // sides last to first, 3 back sides first to last, 4 back sides last to
  // first, of `paddedCount` pages.
  void insertReorderPageList(int kind, int paddedCount);
  void logManualDuplexPage(const std::vector<int>& pages);
  // The instruction page's texts and arrow direction; always true.
  bool init();
  void drawInstrustionPage();
  bool writePageInfoToFile();

  const std::vector<int>& getPrintOrder() const { return printOrder_; }
  int getInstructionPage() const { return instructionPage_; }
  int getBlankPage() const { return blankPage_; }
  eDirection getArrowDirection() const { return arrowDirection_; }
  const std::string& getInfoText() const { return infoText_; }

 private:
  // N blank entries; returns the 1-based position of the first.
  int appendBlankSide();
  void appendSide(int start);

  int pageCount_ = 0;
  std::vector<int> sourceList_;
  std::vector<int> printOrder_;                 // the source page of each output page, 0 blank
  PrintOption* options_;                        // lent
  [[maybe_unused]] CTMCalculator* calculator_;  // lent; the order needs no placement
  bool trayUp_ = false;
  bool binUp_ = false;
  eDirection arrowDirection_ = 0;
  int numberUp_ = 1;
  ResourceHandler* resHandler_ = nullptr;  // lent
  int instructionPage_ = 0;
  int blankPage_ = 0;
  std::string heading_;
  std::string infoText_;
  std::string todoText_;
};
