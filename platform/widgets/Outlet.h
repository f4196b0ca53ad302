// An outlet: a non-owning pointer that the interface-file loader sets. A
// call through an unset outlet acts on a throw-away object of the outlet's
// class, as a message to nil does on the platform: setters change nothing
// that stays, getters answer the class's empty state (0, false, "").
#pragma once
#include <memory>

namespace platform {
namespace widgets {

template <class T>
class OutletCall {
 public:
  explicit OutletCall(T* target) : target_(target) {
    if (!target_) {
      spare_ = std::make_unique<T>();
      target_ = spare_.get();
    }
  }
  T* operator->() const { return target_; }

 private:
  T* target_;
  std::unique_ptr<T> spare_;
};

template <class T>
class Outlet {
 public:
  Outlet() = default;
  Outlet(T* target) : target_(target) {}  // NOLINT: an outlet is assigned like a pointer
  T* get() const { return target_; }
  explicit operator bool() const { return target_ != nullptr; }
  OutletCall<T> operator->() const { return OutletCall<T>(target_); }
  bool operator==(const T* other) const { return target_ == other; }
  bool operator!=(const T* other) const { return target_ != other; }

 private:
  T* target_ = nullptr;
};

}  // namespace widgets
}  // namespace platform
