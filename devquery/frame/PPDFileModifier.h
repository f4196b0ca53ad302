// optprobe's writer: the whole PPD text with the default line of each
// reported option rewritten as key ": " value.
//
//   PPDFileModifier writer("/etc/cups/ppd/queue.ppd");
//   writer.setOutputMode(new WriterSTDOUT());
//   writer.writeData(AUTO_CONFIGURE, parser);
#pragma once
#include <istream>
#include <string>

#include "PPDWriter.h"

class PPDFileModifier : public PPDWriter {
 public:
  explicit PPDFileModifier(std::string path);
  // Every line of the file, each followed by a line feed; the first line
  // holding a key as a whole keyword is rewritten from the key on. Empty
  // when the file is empty or cannot be read whole (getReadError says
  // why), so a caller never takes a cut PPD for the queue's.
  std::string formatData(RequestType type, KeyValueMap pairs) override;
  // The same for the lines of in; false, with the reason kept, when the
  // stream fails part-way or holds a zero byte (a PPD is text, and the
  // output stream would end it there).
  bool rewriteLines(std::istream& in, KeyValueMap pairs, std::string& text);
  // Why the last formatData gave no text; empty after a whole read.
  const std::string& getReadError() const { return readError; }

 private:
  std::string ppdFilePath;
  std::string readError;
};
