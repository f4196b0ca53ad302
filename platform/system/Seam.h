// A value a test may put in place of what the machine answers, guarded for
// the worker thread that may ask too.
#pragma once
#include <mutex>
#include <optional>

namespace platform {
namespace system {

template <class T>
class Seam {
 public:
  std::optional<T> get() {
    std::lock_guard<std::mutex> lock(lock_);
    return value_;
  }
  void set(std::optional<T> value) {
    std::lock_guard<std::mutex> lock(lock_);
    value_ = std::move(value);
  }

 private:
  std::mutex lock_;
  std::optional<T> value_;
};

}  // namespace system
}  // namespace platform
