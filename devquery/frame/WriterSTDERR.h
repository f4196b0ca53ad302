// Standard error: the "PPD: " and "ATTR: " report lines of devcmdfilter.
#pragma once
#include "WriterStream.h"

class WriterSTDERR : public WriterStream {
 public:
  int WriteData(std::string text) override;
};
