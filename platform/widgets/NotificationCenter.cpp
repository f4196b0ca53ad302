// The notification centre.
#include "widgets/NotificationCenter.h"

#include <algorithm>

namespace platform {
namespace widgets {

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter center;
  return center;
}

void NotificationCenter::addObserver(const void* observer, const std::string& name,
                                     const void* sender, Callback callback) {
  if (!observer || !callback) return;
  entries_.push_back(Entry{observer, name, sender, std::move(callback), nextId_++});
}

void NotificationCenter::removeObserver(const void* observer) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [observer](const Entry& e) { return e.observer == observer; }),
                 entries_.end());
}

void NotificationCenter::post(const std::string& name, const void* sender,
                              values::ValueRef userInfo) {
  Notification note{name, sender, std::move(userInfo)};
  // An observer may remove itself or others while called: walk a snapshot
  // of the ids and call only those still registered.
  std::vector<unsigned long> ids;
  for (const auto& e : entries_) {
    if (e.name == name && (!e.sender || e.sender == sender)) ids.push_back(e.id);
  }
  for (unsigned long id : ids) {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) continue;
    Callback cb = it->callback;
    cb(note);
  }
}

}  // namespace widgets
}  // namespace platform
