// Standard output: optprobe's rewritten PPD.
#pragma once
#include "WriterStream.h"

class WriterSTDOUT : public WriterStream {
 public:
  int WriteData(std::string text) override;
};
