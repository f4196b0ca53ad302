// What psfinisher writes for the printer: its own PJL (header and trailer)
// as it stands, and the job's PostScript with every PJL universal exit
// sequence taken out, so the document can neither end our PJL job nor
// start one of its own. Everything also goes to the output copy
// ("qen_ps2", hold key masked). A failed write of the printer data is kept:
// the job is then lost, and the driver says so.
#pragma once
#include <cstdio>
#include <string>

#include "common/UelFilter.h"

namespace psfinisher {

class PrinterOutput {
 public:
  // copy may be null.
  PrinterOutput(FILE* out, FILE* copy);
  PrinterOutput(const PrinterOutput&) = delete;
  PrinterOutput& operator=(const PrinterOutput&) = delete;

  // Our own text; the copy gets copyText (the same with the key masked).
  void writeOwn(const std::string& text, const std::string& copyText);
  void writeOwn(const std::string& text) { writeOwn(text, text); }
  // A line of the job. flushOut hands standard output's buffer on as well.
  void writeJob(const std::string& line, bool flushOut);
  // Hands on everything still buffered; false once any write failed.
  bool finish();

  bool failed() const { return failed_; }

 private:
  static void toStreams(void* self, const char* data, size_t length);
  void put(const char* data, size_t length);
  void flushOut();

  FILE* out_;
  FILE* copy_;
  UelFilter job_{&PrinterOutput::toStreams, this};
  bool failed_ = false;
};

}  // namespace psfinisher
