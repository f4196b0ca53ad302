// Creates the result writer: the report-line writer on standard error, or
// the PPD rewriter on standard output when a PPD path is given.
#pragma once
#include <string>

#include "IWriter.h"

class WriterFactory {
 public:
  // A new writer with its stream in place, owned by the caller.
  static IWriter* createWriter(const std::string& ppdPath);
};
