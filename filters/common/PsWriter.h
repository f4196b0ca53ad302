// Buffered output over a file descriptor: writes go out in large blocks,
// never one system call per line, and the first failure is kept so the
// filter can report the job as lost instead of ending it cut short. While
// the job's PostScript goes through it, it can take every PJL universal
// exit sequence out of what it is given (UelFilter).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/UelFilter.h"

class PsWriter {
 public:
  // How the bytes go out. kRuns: a long run goes from where it stands, in
  // one call with what is buffered (the printer's pipe). kWholeBlocks:
  // nothing but whole blocks of 1 MiB until the final flush, so a file
  // written from its start (a spool file) is written at block boundaries;
  // the file system then keeps it in large pages, which cost much less to
  // write, read back and remove than the small pages of odd-sized writes.
  enum class Mode { kRuns, kWholeBlocks };

  // Writes to fd; closes it at destruction when owned (after a flush).
  PsWriter(int fd, bool ownsFd, Mode mode = Mode::kRuns);
  ~PsWriter();
  PsWriter(const PsWriter&) = delete;
  PsWriter& operator=(const PsWriter&) = delete;

  void write(const void* data, size_t length) {
    if (length == 0) return;
    if (used_ + length < block_ && length < direct_ && !failed_ && !removeUel_) {
      std::memcpy(buf_ + used_, data, length);
      used_ += length;
    } else {
      writeSlow(data, length);
    }
  }
  // Bytes that hold no ESC: while UELs are taken out, they need no search.
  void writeEscFree(const void* data, size_t length) {
    if (removeUel_) {
      uel_.writeEscFree(static_cast<const char*>(data), length);
    } else {
      write(data, length);
    }
  }
  // A NUL-terminated text.
  void puts(const char* text);
  // Hands everything buffered to the fd; false once any write failed.
  bool flush();
  // count bytes of the regular file fd from offset, sent by the kernel
  // without a copy through this process (after what is buffered). False
  // when the output cannot take them that way (nothing was sent; the
  // caller copies them itself); a failed send counts as a failed write.
  bool sendFile(int fd, int64_t offset, uint64_t count);

  bool failed() const { return failed_; }
  int fd() const { return fd_; }

  // On: what is written from now on is the job's own PostScript and loses
  // its UELs. Off hands on what the removal held back, so the caller's own
  // PJL may follow.
  void setRemoveUel(bool on);
  bool removesUel() const { return removeUel_; }

 private:
  static constexpr size_t kBlock = 128 * 1024;
  static constexpr size_t kDirect = 32 * 1024;  // written without the buffer
  static constexpr size_t kFileBlock = 1024 * 1024;

  static void toBuffer(void* self, const char* data, size_t length);
  bool writeAll(const char* data, size_t length);
  // Both pieces, in as few calls as the fd takes.
  bool writeAll(const char* first, size_t firstLength, const char* second, size_t secondLength);
  void writeSlow(const void* data, size_t length);
  void append(const char* data, size_t length);

  int fd_;
  bool ownsFd_;
  size_t block_;   // the buffer's size
  size_t direct_;  // runs this long go out from where they stand
  char* buf_;
  size_t used_ = 0;
  bool failed_ = false;
  bool removeUel_ = false;
  UelFilter uel_{&PsWriter::toBuffer, this};
};
