// The answer pieces waiting to go out on a back channel, each at its time
// and, where the channel shows it, only once the reader has taken the one
// before, so every piece arrives as a read of its own.
#pragma once
#include <chrono>
#include <deque>
#include <string>

#include "sim/Description.h"

namespace npasim {

class ChunkQueue {
 public:
  using Clock = std::chrono::steady_clock;

  // Queues the chunks of answer, which was asked for at now.
  void push(const Answer& answer, Clock::time_point now);
  bool empty() const { return items_.empty(); }
  void clear() { items_.clear(); }

  // Milliseconds until the front piece may be written (0: now, -1: nothing
  // queued). unread: bytes still in the channel, -1 when it cannot tell.
  int waitMs(Clock::time_point now, long unread) const;
  // What is left of the front piece.
  const std::string& front() const { return items_.front().bytes; }
  // n bytes of the front piece went out. True when its answer ends with a
  // hang-up and this was its last piece.
  bool written(size_t n, Clock::time_point now);

 private:
  struct Item {
    std::string bytes;
    Clock::time_point due;
    int gapMs = 0;
    bool first = false;  // the first piece of its answer: due is fixed
    bool hangup = false;
    bool started = false;
  };
  // A reader that leaves a piece unread this long is not waited for again
  // within the same answer.
  static constexpr int kDrainWaitMs = 1000;
  static constexpr int kDrainPollMs = 1;

  std::deque<Item> items_;
  Clock::time_point lastWrite_{};
  bool drainGivenUp_ = false;
};

}  // namespace npasim
