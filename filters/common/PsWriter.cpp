// Buffered output over a file descriptor.
#include "common/PsWriter.h"

#include <sys/sendfile.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

PsWriter::PsWriter(int fd, bool ownsFd, Mode mode)
    : fd_(fd),
      ownsFd_(ownsFd),
      block_(mode == Mode::kWholeBlocks ? kFileBlock : kBlock),
      direct_(mode == Mode::kWholeBlocks ? SIZE_MAX : kDirect),
      buf_(new char[block_]) {}

PsWriter::~PsWriter() {
  uel_.flush();
  flush();
  delete[] buf_;
  if (ownsFd_ && fd_ >= 0) close(fd_);
}

bool PsWriter::writeAll(const char* data, size_t length) {
  return writeAll(data, length, nullptr, 0);
}

bool PsWriter::writeAll(const char* first, size_t firstLength, const char* second,
                        size_t secondLength) {
  iovec parts[2] = {{const_cast<char*>(first), firstLength},
                    {const_cast<char*>(second), secondLength}};
  iovec* part = parts;
  int count = secondLength > 0 ? 2 : 1;
  while (count > 0 && !failed_) {
    if (part->iov_len == 0) {
      ++part;
      --count;
      continue;
    }
    ssize_t n = ::writev(fd_, part, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      break;
    }
    // Past what was written, part by part.
    size_t done = static_cast<size_t>(n);
    while (count > 0 && done >= part->iov_len) {
      done -= part->iov_len;
      ++part;
      --count;
    }
    if (count > 0) {
      part->iov_base = static_cast<char*>(part->iov_base) + done;
      part->iov_len -= done;
    }
  }
  return !failed_;
}

void PsWriter::toBuffer(void* self, const char* data, size_t length) {
  static_cast<PsWriter*>(self)->append(data, length);
}

void PsWriter::setRemoveUel(bool on) {
  if (!on) uel_.flush();
  removeUel_ = on;
}

void PsWriter::writeSlow(const void* data, size_t length) {
  if (removeUel_) {
    uel_.write(static_cast<const char*>(data), length);
  } else {
    append(static_cast<const char*>(data), length);
  }
}

void PsWriter::append(const char* p, size_t length) {
  if (failed_ || length == 0) return;
  // A long run (page content copied whole) goes out from where it stands,
  // in one call with what is buffered; copying it into the buffer first
  // would cost as much as reading it.
  if (length >= direct_) {
    writeAll(buf_, used_, p, length);
    used_ = 0;
    return;
  }
  // The buffer goes out whenever it is full, so every write is a whole
  // block.
  while (length > 0 && !failed_) {
    const size_t take = length < block_ - used_ ? length : block_ - used_;
    std::memcpy(buf_ + used_, p, take);
    used_ += take;
    p += take;
    length -= take;
    if (used_ == block_) flush();
  }
}

void PsWriter::puts(const char* text) {
  if (text) write(text, std::strlen(text));
}

bool PsWriter::flush() {
  if (used_ > 0 && !failed_) writeAll(buf_, used_);
  used_ = 0;
  return !failed_;
}

bool PsWriter::sendFile(int fd, int64_t offset, uint64_t count) {
  if (removeUel_ || !flush()) return !removeUel_;
  off_t at = static_cast<off_t>(offset);
  bool first = true;
  while (count > 0) {
    size_t chunk = count < (1u << 30) ? static_cast<size_t>(count) : (1u << 30);
    ssize_t n = sendfile(fd_, fd, &at, chunk);
    if (n < 0 && errno == EINTR) continue;
    // An output the kernel cannot send to (or a kernel without it): the
    // caller copies.
    if (n < 0 && first && (errno == EINVAL || errno == ENOSYS)) return false;
    if (n <= 0) {
      failed_ = true;
      return true;
    }
    first = false;
    count -= static_cast<uint64_t>(n);
  }
  return true;
}
