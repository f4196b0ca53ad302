// Report lines on standard error.
#include "WriterSTDERR.h"

#include "Logger.h"

int WriterSTDERR::WriteData(std::string text) {
  Logger log("WriterSTDERR", "WriteData");
  return writeLine(log, stderr, text);
}
