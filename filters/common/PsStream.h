// Buffered input over a file descriptor for the line reader: bytes are read
// in large blocks, the offset is counted (64 bits) instead of asked of the
// system per line, and the last two bytes read can be pushed back. Blocks
// are read to a cache-line boundary: the kernel copies into a misaligned
// buffer several times slower.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdint>

class PsStream {
 public:
  static constexpr int kEnd = -1;
  // The bytes a read asks for; a run of lines is at most this long. Larger
  // blocks gain little with the output on /dev/null and lose much when it
  // is a pipe, as under the print system.
  static constexpr size_t kBlock = 128 * 1024;

  // Reads from fd; closes it at destruction when owned.
  PsStream(int fd, bool ownsFd);
  ~PsStream();
  PsStream(const PsStream&) = delete;
  PsStream& operator=(const PsStream&) = delete;

  // One byte (0..255), or kEnd at the end of input or after a read error.
  int get();
  // Returns the byte just read; at most two in a row.
  void unget();
  // Bytes ready without a read of the fd (after refilling an empty buffer).
  // Null with 0 at the end of input.
  const char* peek(size_t* available) {
    if (pos_ == end_ && !refill()) {
      *available = 0;
      return nullptr;
    }
    *available = end_ - pos_;
    return reinterpret_cast<const char*>(buf_ + pos_);
  }
  // Bytes ready in the buffer, without reading.
  size_t buffered() const { return end_ - pos_; }
  void consume(size_t count) {
    size_t n = count < end_ - pos_ ? count : end_ - pos_;
    pos_ += n;
    offset_ += static_cast<int64_t>(n);
  }

  // Offset of the next byte from the start of the fd's file as it was when
  // the stream was made (or the last seek).
  int64_t tell() const { return offset_; }
  // Repositions a seekable fd; false when that fails.
  bool seek(int64_t offset);

  bool failed() const { return failed_; }
  bool atEnd() const { return ended_ && pos_ == end_; }
  int fd() const { return fd_; }

 private:
  static constexpr size_t kKeep = 2;   // bytes kept before pos_ for unget
  static constexpr size_t kLead = 64;  // where a block is read to (aligned)
  // The first read after a seek: a post-pass seeks to a page, reads its
  // first line and has the kernel send the rest (PsWriter::sendFile), so a
  // whole block would be copied in for nothing.
  static constexpr size_t kSeekBlock = 4096;

  bool refill();

  int fd_;
  bool ownsFd_;
  unsigned char* buf_;
  size_t pos_ = kLead;
  size_t end_ = kLead;
  int64_t offset_ = 0;
  bool ended_ = false;
  bool failed_ = false;
  bool absolute_ = false;  // offset_ counts from the file's start (after a seek)
  bool sought_ = false;    // the next read is the first after a seek
};
