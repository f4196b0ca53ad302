// The run-loop queue between one worker thread and the main thread: the
// worker's results and its abortModal reach the main thread only through
// the queue, and a modal session over a waiting window ends by them. Also
// run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "widgets/RunLoop.h"
#include "widgets/Window.h"

namespace platform {
namespace widgets {
namespace {

// Exercises the shared run loop with real worker threads, then its timers. Plain variables such as
// seen and result are written only inside posted tasks, which run on the main thread, so they need
// no lock; the state both threads touch directly is atomic. The tests share one run loop, so
// whatever a test leaves queued would run in a later one.
TEST(RunLoop, TasksPostedByAWorkerRunOnTheMainThreadInOrder) {
  std::vector<int> seen;
  std::thread::id mainId = std::this_thread::get_id();
  bool allOnMain = true;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) {
      RunLoop::main().post([&, i] {
        allOnMain = allOnMain && std::this_thread::get_id() == mainId;
        seen.push_back(i);
      });
    }
  });
  ASSERT_TRUE(
      RunLoop::main().runUntil([&] { return seen.size() == 100; }, std::chrono::seconds(10)));
  worker.join();
  EXPECT_TRUE(allOnMain);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], i);
}

TEST(RunLoop, WorkerEndsAModalSessionThroughTheQueue) {
  Window waiting;
  Application& app = Application::shared();
  app.beginWaitingSheet(waiting, nullptr);
  std::unique_ptr<ModalSession> session = app.beginModalSession(waiting);
  std::atomic<int> flag{0};  // 0 running, 1 cancel requested, 2 finished
  int result = 0;
  std::thread worker([&] {
    // Stands for up to 25 ms of work, in 5 ms steps that end early if the flag changes.
    for (int i = 0; i < 5 && flag.load() == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Posted before the abort, so queue order ensures 42 is stored by the time the session is told
    // to stop.
    RunLoop::main().post([&result] { result = 42; });
    flag.store(2);
    RunLoop::main().post([] { Application::shared().abortModal(); });
  });
  long code = kModalResponseContinue;
  // The step limit makes a lost abort fail the test instead of hanging it.
  int steps = 0;
  while (code == kModalResponseContinue && steps++ < 1000) code = app.runModalSession(*session);
  app.endModalSession(std::move(session));
  worker.join();
  app.endSheet(waiting);
  EXPECT_EQ(code, kModalResponseAbort);
  EXPECT_EQ(flag.load(), 2);
  EXPECT_EQ(result, 42);
  EXPECT_TRUE(app.waitingSheets().empty());
}

TEST(RunLoop, CancelFromTheMainThreadIsSeenByTheWorker) {
  std::atomic<int> flag{0};
  std::thread worker([&] {
    while (flag.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The flag goes from 0 to 1 on the main thread and from 1 to 2 here; the exchange succeeds
    // only if it still holds 1.
    int expected = 1;
    // The worker stores 2 as its last act.
    flag.compare_exchange_strong(expected, 2);
    // An empty task is enough to wake the main thread's wait, so it checks the flag without
    // sitting out its time slice.
    RunLoop::main().post([] {});
  });
  int expected = 0;
  flag.compare_exchange_strong(expected, 1);
  RunLoop::main().runUntil([&] { return flag.load() == 2; }, std::chrono::seconds(10));
  worker.join();
  // The flag may be seen as 2 before the empty task is posted. After the join it is surely queued,
  // so this drains it.
  RunLoop::main().runOnce(std::chrono::milliseconds(0));
  EXPECT_EQ(flag.load(), 2);
}

TEST(Timer, FiresWhenTheRunLoopRunsAfterItsTime) {
  int fired = 0;
  auto once = Timer::scheduled(std::chrono::milliseconds(1), false, [&](Timer&) { ++fired; });
  int repeats = 0;
  auto again = Timer::scheduled(std::chrono::milliseconds(1), true, [&](Timer& t) {
    // Invalidates from inside its own callback, so the run loop drops the timer after the third
    // call.
    if (++repeats == 3) t.invalidate();
  });
  RunLoop::main().runUntil([&] { return repeats >= 3 && fired == 1; }, std::chrono::seconds(5));
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(repeats, 3);
  EXPECT_FALSE(once->isValid());
  // Waits past the 1 ms interval: a timer still alive would fire again and make the count 4.
  RunLoop::main().runOnce(std::chrono::milliseconds(5));
  EXPECT_EQ(repeats, 3);
}

}  // namespace
}  // namespace widgets
}  // namespace platform
