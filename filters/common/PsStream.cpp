// Buffered input over a file descriptor for the line reader.
#include "common/PsStream.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace {

constexpr std::align_val_t kAlignment{4096};

}  // namespace

PsStream::PsStream(int fd, bool ownsFd)
    : fd_(fd), ownsFd_(ownsFd), buf_(new (kAlignment) unsigned char[kLead + kBlock]) {}

PsStream::~PsStream() {
  operator delete[](buf_, kAlignment);
  if (ownsFd_ && fd_ >= 0) close(fd_);
}

bool PsStream::refill() {
  if (ended_) return false;
  // Keep the last bytes read in front of the new block, so unget works
  // across the block boundary.
  size_t keep = pos_ < kKeep ? pos_ : kKeep;
  std::memmove(buf_ + kLead - keep, buf_ + pos_ - keep, keep);
  pos_ = end_ = kLead;
  const size_t want = sought_ ? kSeekBlock : kBlock;
  sought_ = false;
  for (;;) {
    ssize_t n = read(fd_, buf_ + kLead, want);
    if (n > 0) {
      end_ = kLead + static_cast<size_t>(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed_ = true;
    ended_ = true;
    return false;
  }
}

int PsStream::get() {
  if (pos_ == end_ && !refill()) return kEnd;
  ++offset_;
  return buf_[pos_++];
}

void PsStream::unget() {
  if (pos_ == 0) return;
  --pos_;
  --offset_;
}

bool PsStream::seek(int64_t offset) {
  if (offset < 0) return false;
  // A post-pass seeks to each page it copies, mostly where the stream
  // already stands: a target inside the block read is reached without a
  // read of the fd.
  int64_t blockStart = offset_ - static_cast<int64_t>(pos_ - kLead);
  int64_t blockEnd = offset_ + static_cast<int64_t>(end_ - pos_);
  if (absolute_ && pos_ >= kLead && offset >= blockStart && offset <= blockEnd) {
    pos_ = kLead + static_cast<size_t>(offset - blockStart);
    offset_ = offset;
    return true;
  }
  if (lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) return false;
  pos_ = end_ = kLead;
  offset_ = offset;
  ended_ = false;
  absolute_ = true;
  sought_ = true;
  return true;
}
