// Parser results -> pairs -> text -> stream.
#include "PPDWriter.h"

#include "Logger.h"

// Runs a request's result through createData, formatData and writeToFile in that order, and turns
// an exception from any of these steps into -1.
PPDWriter::PPDWriter() : ppdParser(new PPDParser()) {}

PPDWriter::~PPDWriter() = default;

int PPDWriter::writeData(RequestType type, Parser* parser) {
  Logger log("PPDWriter", "writeData");
  try {
    KeyValueMap pairs;
    ppdParser->createData(type, parser, pairs);
    return writeToFile(formatData(type, pairs));
  } catch (...) {
    return -1;
  }
}

int PPDWriter::setOutputMode(WriterStream* stream) {
  // Takes ownership and deletes a stream set earlier, so the caller must not delete it.
  outputStream.reset(stream);
  return 0;
}

std::string PPDWriter::formatData(RequestType, KeyValueMap) {
  return std::string();
}

int PPDWriter::writeToFile(std::string text) {
  Logger log("PPDWriter", "writeToFile");
  if (!outputStream || text.empty()) return -1;
  return outputStream->WriteData(text);
}
