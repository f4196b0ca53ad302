// Hole punch: the document page by page, each page turned when its
// calculator asks for it.
#pragma once
#include <vector>

#include "Command.h"

class CTMCalculator;
class PrintOption;

class HolePunchRendererCmd : public Command {
 public:
  HolePunchRendererCmd(RendererEngine* engine, PrintOption* options, CTMCalculator* calculator);

  // One output page a source page.
  int calculatePage() override;
  // A page past the list (another command's extra pages) draws nothing.
  void execute(int page) override;

 private:
  std::vector<int> pageList_;              // the source page of each output page
  [[maybe_unused]] PrintOption* options_;  // lent; the calculator reads the options
  CTMCalculator* calculator_;              // lent
};
