// The printer data of the finishing filter.
#include "PrinterOutput.h"

namespace psfinisher {

// Sends printer data to the output stream and, when there is one, to a copy. Job text runs through
// job_, which passes its result back to put by way of toStreams; our own text bypasses that
// filter. After the first failed write the output gets nothing more, while the copy goes on, and
// finish reports the failure.
PrinterOutput::PrinterOutput(FILE* out, FILE* copy) : out_(out), copy_(copy) {}

void PrinterOutput::toStreams(void* self, const char* data, size_t length) {
  static_cast<PrinterOutput*>(self)->put(data, length);
}

void PrinterOutput::put(const char* data, size_t length) {
  if (!failed_ && fwrite(data, 1, length, out_) != length) failed_ = true;
  // A failed write to the copy is not recorded, so it cannot make the job fail.
  if (copy_) fwrite(data, 1, length, copy_);
}

void PrinterOutput::flushOut() {
  if (!failed_ && fflush(out_) != 0) failed_ = true;
}

void PrinterOutput::writeOwn(const std::string& text, const std::string& copyText) {
  // What the filter still holds belongs to the job and has to go out before our own text.
  job_.flush();
  if (!failed_ && fwrite(text.data(), 1, text.size(), out_) != text.size()) failed_ = true;
  flushOut();
  if (copy_) {
    fwrite(copyText.data(), 1, copyText.size(), copy_);
    fflush(copy_);
  }
}

void PrinterOutput::writeJob(const std::string& line, bool flush) {
  job_.write(line.data(), line.size());
  if (flush) flushOut();
  if (copy_) fflush(copy_);
}

bool PrinterOutput::finish() {
  job_.flush();
  flushOut();
  if (copy_) fflush(copy_);
  return !failed_;
}

}  // namespace psfinisher
