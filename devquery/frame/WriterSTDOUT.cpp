// The rewritten PPD on standard output.
#include "WriterSTDOUT.h"

#include "Logger.h"

int WriterSTDOUT::WriteData(std::string text) {
  Logger log("WriterSTDOUT", "WriteData");
  return writeLine(log, stdout, text);
}
