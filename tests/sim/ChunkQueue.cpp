// Timing of the answer pieces on a back channel.
#include "sim/ChunkQueue.h"

namespace npasim {

void ChunkQueue::push(const Answer& a, Clock::time_point now) {
  for (size_t i = 0; i < a.chunks.size(); ++i) {
    Item item;
    item.bytes = a.chunks[i];
    item.first = i == 0;
    item.due = now + std::chrono::milliseconds(a.delayMs);
    item.gapMs = a.gapMs;
    item.hangup = a.hangup && i + 1 == a.chunks.size();
    items_.push_back(item);
  }
  if (a.chunks.empty() && a.hangup) {
    Item item;
    item.first = true;
    item.due = now + std::chrono::milliseconds(a.delayMs);
    item.hangup = true;
    items_.push_back(item);
  }
}

int ChunkQueue::waitMs(Clock::time_point now, long unread) const {
  if (items_.empty()) return -1;
  const Item& f = items_.front();
  if (f.started) return 0;
  if (f.due > now) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(f.due - now).count() + 1;
    return static_cast<int>(ms);
  }
  const bool drained = unread <= 0 || (drainGivenUp_ && !f.first) ||
                       now - lastWrite_ >= std::chrono::milliseconds(kDrainWaitMs);
  return drained ? 0 : kDrainPollMs;
}

bool ChunkQueue::written(size_t n, Clock::time_point now) {
  Item& f = items_.front();
  if (!f.started && !f.first && now - lastWrite_ >= std::chrono::milliseconds(kDrainWaitMs))
    drainGivenUp_ = true;
  if (f.first) drainGivenUp_ = false;
  f.started = true;
  f.bytes.erase(0, n);
  lastWrite_ = now;
  if (!f.bytes.empty()) return false;
  const bool hangup = f.hangup;
  items_.pop_front();
  // The next piece of the same answer follows its gap after this one.
  if (!items_.empty() && !items_.front().first)
    items_.front().due = now + std::chrono::milliseconds(items_.front().gapMs);
  return hangup;
}

}  // namespace npasim
