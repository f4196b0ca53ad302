// The main run loop's task queue and timers.
#include "widgets/RunLoop.h"

#include <algorithm>

namespace platform {
namespace widgets {

// Hands tasks from other threads to the thread that calls runOnce, and fires timers there. One
// mutex guards the task and timer lists, but tasks and callbacks run with it released, so they may
// post or change timers themselves. A round drains the queue first and then looks at the timers.
RunLoop& RunLoop::main() {
  static RunLoop loop;
  return loop;
}

void RunLoop::post(Task task) {
  if (!task) return;
  {
    std::lock_guard<std::mutex> lock(lock_);
    tasks_.push_back(std::move(task));
  }
  posted_.notify_all();
}

size_t RunLoop::pendingTasks() {
  std::lock_guard<std::mutex> lock(lock_);
  return tasks_.size();
}

int RunLoop::fireTimers() {
  std::vector<std::shared_ptr<Timer>> timers;
  {
    std::lock_guard<std::mutex> lock(lock_);
    // Works on a copy, since a callback may add or remove timers, and removeTimer takes this same
    // non-recursive mutex.
    timers = timers_;
  }
  int fired = 0;
  auto now = Timer::Clock::now();
  for (auto& t : timers) {
    bool wasValid = t->isValid();
    if (!t->fireIfDue(now)) removeTimer(t.get());
    if (wasValid && !t->isValid()) ++fired;
  }
  return fired;
}

int RunLoop::runOnce(std::chrono::milliseconds timeout) {
  std::vector<Task> batch;
  {
    std::unique_lock<std::mutex> lock(lock_);
    if (tasks_.empty() && timeout.count() > 0) {
      posted_.wait_for(lock, timeout, [this] { return !tasks_.empty(); });
    }
    // Takes the whole queue at once; a task posted by one of these waits for the next round.
    batch.swap(tasks_);
  }
  for (auto& task : batch) task();
  return static_cast<int>(batch.size()) + fireTimers();
}

bool RunLoop::runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    auto now = std::chrono::steady_clock::now();
    if (now >= end) return false;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
    // Waits at most 20 ms a round, so the predicate and the timers are looked at again even when
    // nothing is posted.
    runOnce(std::min(left, std::chrono::milliseconds(20)));
  }
  return true;
}

void RunLoop::addTimer(const std::shared_ptr<Timer>& timer) {
  std::lock_guard<std::mutex> lock(lock_);
  if (timer) timers_.push_back(timer);
}

void RunLoop::removeTimer(Timer* timer) {
  std::lock_guard<std::mutex> lock(lock_);
  timers_.erase(
      std::remove_if(timers_.begin(), timers_.end(),
                     [timer](const std::shared_ptr<Timer>& t) { return t.get() == timer; }),
      timers_.end());
}

Timer::Timer(std::chrono::milliseconds interval, bool repeats, std::function<void(Timer&)> fire)
    : interval_(interval),
      repeats_(repeats),
      fire_(std::move(fire)),
      next_(Clock::now() + interval) {}

std::shared_ptr<Timer> Timer::scheduled(std::chrono::milliseconds interval, bool repeats,
                                        std::function<void(Timer&)> fire) {
  auto timer = std::make_shared<Timer>(interval, repeats, std::move(fire));
  RunLoop::main().addTimer(timer);
  return timer;
}

void Timer::invalidate() {
  valid_ = false;
}

bool Timer::fireIfDue(Clock::time_point now) {
  if (!valid_) return false;
  if (now < next_) return true;
  // Cleared before the callback, which therefore sees a one-shot timer as already done.
  if (!repeats_) valid_ = false;
  // Counted from now, so missed intervals do not pile up: a 10 ms timer due at 10 but run at 35
  // fires once and is next due at 45.
  next_ = now + interval_;
  if (fire_) fire_(*this);
  // Read after the callback, which may have called invalidate.
  return valid_;
}

}  // namespace widgets
}  // namespace platform
