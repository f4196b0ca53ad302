// Where a result writer's text goes: standard error for the CUPS report
// lines, standard output for the rewritten PPD.
#pragma once
#include <cstdio>
#include <string>

class Logger;

class WriterStream {
 public:
  virtual ~WriterStream();
  // Writes text and a line feed; -1 for an empty text, else the flush
  // result (0 on success).
  virtual int WriteData(std::string text) = 0;

 protected:
  static int writeLine(Logger& log, FILE* stream, const std::string& text);
};
