// The notification centre: observers of a name (from any sender or one)
// are called, in the order they registered, when the name is posted.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "values/Value.h"

namespace platform {
namespace widgets {

struct Notification {
  std::string name;
  const void* object = nullptr;
  values::ValueRef userInfo;
};

class NotificationCenter {
 public:
  using Callback = std::function<void(const Notification&)>;
  static NotificationCenter& defaultCenter();

  // sender null: from any sender.
  void addObserver(const void* observer, const std::string& name, const void* sender,
                   Callback callback);
  // Every registration of the observer.
  void removeObserver(const void* observer);
  void post(const std::string& name, const void* sender = nullptr,
            values::ValueRef userInfo = nullptr);
  size_t observerCount() const { return entries_.size(); }

 private:
  struct Entry {
    const void* observer;
    std::string name;
    const void* sender;
    Callback callback;
    unsigned long id;
  };
  std::vector<Entry> entries_;
  unsigned long nextId_ = 1;
};

}  // namespace widgets
}  // namespace platform
