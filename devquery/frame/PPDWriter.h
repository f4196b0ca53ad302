// The base of both result writers: maps the parser's results to ordered
// key/value pairs (PPDParser), lets the derived writer format them and
// writes the text to its stream.
#pragma once
#include <memory>
#include <string>

#include "IWriter.h"
#include "PPDParser.h"
#include "WriterStream.h"

class PPDWriter : public IWriter {
 public:
  PPDWriter();
  ~PPDWriter() override;
  PPDWriter(const PPDWriter&) = delete;
  PPDWriter& operator=(const PPDWriter&) = delete;

  int writeData(RequestType type, Parser* parser) override;
  int setOutputMode(WriterStream* stream) override;
  std::string formatData(RequestType type, KeyValueMap pairs) override;
  // The stream's result, or -1 without a stream or for an empty text.
  int writeToFile(std::string text);

 protected:
  std::string keyValueSeparator;
  std::unique_ptr<WriterStream> outputStream;
  std::unique_ptr<PPDParser> ppdParser;
};
