// optprobe's writer: the whole PPD text with the default line of each
// reported option rewritten as key ": " value.
//
//   PPDFileModifier writer("/etc/cups/ppd/queue.ppd");
//   writer.setOutputMode(new WriterSTDOUT());
//   writer.writeData(AUTO_CONFIGURE, parser);
#pragma once
#include <string>

#include "PPDWriter.h"

class PPDFileModifier : public PPDWriter {
 public:
  explicit PPDFileModifier(std::string path);
  // Every line of the file, each followed by a line feed; the first line
  // holding a key as a whole keyword is rewritten from the key on. Empty
  // when the file cannot be read.
  std::string formatData(RequestType type, KeyValueMap pairs) override;

 private:
  std::string ppdFilePath;
};
