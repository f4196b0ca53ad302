// The main thread's run loop: a queue of tasks that other threads post and
// the main thread drains (in modal loops, between script lines), and the
// timers that fire when it runs. The only thread-safe part of the widgets.
#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {
namespace widgets {

class Timer;

class RunLoop {
 public:
  using Task = std::function<void()>;
  static RunLoop& main();

  // From any thread: the task runs on the main thread at its next drain.
  void post(Task task);
  // Main thread: runs every queued task and every due timer; when there was
  // nothing to run, waits up to timeout for a post first. Answers how many
  // tasks and timers ran.
  int runOnce(std::chrono::milliseconds timeout);
  // Main thread: runs until the predicate holds (checked after each round)
  // or the time passes; whether it held.
  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

  void addTimer(const std::shared_ptr<Timer>& timer);
  void removeTimer(Timer* timer);
  size_t pendingTasks();

 private:
  int fireTimers();
  std::mutex lock_;
  std::condition_variable posted_;
  std::vector<Task> tasks_;
  std::vector<std::shared_ptr<Timer>> timers_;
};

// A timer of the main run loop: fires its callback once, or every interval,
// when the run loop runs after its time.
class Timer : public std::enable_shared_from_this<Timer> {
 public:
  using Clock = std::chrono::steady_clock;
  static std::shared_ptr<Timer> scheduled(std::chrono::milliseconds interval, bool repeats,
                                          std::function<void(Timer&)> fire);
  void invalidate();
  bool isValid() const { return valid_; }
  // Called by the run loop: fires when due; false once it is done.
  bool fireIfDue(Clock::time_point now);

  Timer(std::chrono::milliseconds interval, bool repeats, std::function<void(Timer&)> fire);

 private:
  std::chrono::milliseconds interval_;
  bool repeats_;
  std::function<void(Timer&)> fire_;
  Clock::time_point next_;
  bool valid_ = true;
};

}  // namespace widgets
}  // namespace platform
