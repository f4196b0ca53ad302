// The fax cover: a composed first page (recipient, sender, date, subject,
// page count, message, in caption and text columns) and the document's
// pages after it. On OS X 10.10 and later the cover takes source page 1's
// place; elsewhere it is added in front.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Command.h"
#include "OSDetails.h"
#include "RendererTypes.h"

class ColumnText;
class CTMCalculator;
class ParagraphFrameEx;
class PrintOption;

class FaxRendererCmd : public Command {
 public:
  FaxRendererCmd(RendererEngine* engine, PrintOption* options, CTMCalculator* calculator);

  int calculatePage() override;
  // Page 1 is the cover; a page past the list draws nothing.
  void execute(int page) override;

  void reorderPages();
  void drawCoverPage();
  std::unique_ptr<ColumnText> createColumnText(const std::string& text, int widthPercent,
                                               TextAlignment alignment, bool bold);
  // A row of the caption (25 %, right) and the text (75 %, left).
  std::unique_ptr<ParagraphFrameEx> createParagraphText(int columns, const std::string& caption,
                                                        const std::string& text, bool bold);

  const std::vector<int>& getPageList() const { return pageList_; }

 private:
  // The cover in source page 1's place (OS X 10.10 and later).
  bool isReplacing() const;
  std::string currentDate() const;

  PrintOption* options_;  // lent
  int pageCount_ = 0;
  std::vector<int> pageList_;  // the source page of each output page, 0 the cover
  CTMCalculator* calculator_;  // lent
  SysOSType osType_ = OS_UNKNOWN;
  int osMajor_ = 0;
  int osMinor_ = 0;
};
