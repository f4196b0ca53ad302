// Taking the PJL universal exit sequence out of a byte stream.
#include "common/UelFilter.h"

#include <cstring>

namespace {

const char kUel[] = "\x1b%-12345X";

}  // namespace

void UelFilter::write(const char* data, size_t length) {
  size_t i = 0;
  while (i < length) {
    if (matched_ == 0) {
      // Most of a job holds no ESC at all: hand it on in one piece.
      const void* esc = std::memchr(data + i, '\x1b', length - i);
      size_t run =
          esc ? static_cast<size_t>(static_cast<const char*>(esc) - (data + i)) : length - i;
      if (run > 0) emit(data + i, run);
      i += run;
      if (!esc) break;
      held_[0] = '\x1b';
      heldLength_ = matched_ = 1;
      ++i;
    } else if (data[i] == kUel[matched_]) {
      held_[heldLength_++] = data[i++];
      if (++matched_ == kSize) {
        // Dropped. What was handed on before it may now go on matching.
        heldLength_ = 0;
        matched_ = tailMatch();
      }
    } else {
      // No UEL after all; the byte is looked at again from the start.
      emitHeld();
    }
  }
}

void UelFilter::flush() {
  emitHeld();
  matched_ = 0;
  tailLength_ = 0;
}

void UelFilter::emit(const char* data, size_t length) {
  sink_(context_, data, length);
  const size_t keep = kSize - 1;
  if (length >= keep) {
    std::memcpy(tail_, data + length - keep, keep);
    tailLength_ = keep;
    return;
  }
  size_t old = tailLength_ < keep - length ? tailLength_ : keep - length;
  std::memmove(tail_, tail_ + tailLength_ - old, old);
  std::memcpy(tail_ + old, data, length);
  tailLength_ = old + length;
}

void UelFilter::emitHeld() {
  if (heldLength_ > 0) emit(held_, heldLength_);
  heldLength_ = 0;
  matched_ = 0;
}

size_t UelFilter::tailMatch() const {
  // ESC stands only at the start of the sequence: the last one decides.
  for (size_t at = tailLength_; at-- > 0;) {
    if (tail_[at] != '\x1b') continue;
    size_t length = tailLength_ - at;
    return std::memcmp(tail_ + at, kUel, length) == 0 ? length : 0;
  }
  return 0;
}
