// The result writer: turns a parser's results for one request into text
// and hands it to its output stream.
#pragma once
#include <string>

#include "DevQueryTypes.h"

class Parser;
class WriterStream;

class IWriter {
 public:
  virtual ~IWriter();
  virtual int writeData(RequestType type, Parser* parser) = 0;
  // Takes ownership of the stream.
  virtual int setOutputMode(WriterStream* stream) = 0;
  virtual std::string formatData(RequestType type, KeyValueMap pairs) = 0;
};
