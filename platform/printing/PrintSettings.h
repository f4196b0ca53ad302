// The job's print settings: a mutable dictionary of values by key, with
// get, set, remove and the lock that a setter may put on a key.
#pragma once
#include <set>
#include <string>

#include "values/Value.h"

namespace platform {
namespace printing {

// Status results of the print-settings calls.
constexpr int kNoErr = 0;
constexpr int kParamErr = -50;
// The key's value was set locked and cannot change.
constexpr int kKeyLockedErr = -30898;

class PrintSettings {
 public:
  PrintSettings();
  // Starts from stored settings: their containers become mutable copies.
  explicit PrintSettings(const values::Value& stored);

  // The value under key, or null (the shared value itself, not a copy).
  values::ValueRef getValue(const std::string& key) const;
  // A null value removes the key. kParamErr for an empty key,
  // kKeyLockedErr for a locked key.
  int setValue(const std::string& key, values::ValueRef value, bool locked = false);
  int removeValue(const std::string& key) { return setValue(key, nullptr); }
  bool isLocked(const std::string& key) const { return locked_.count(key) != 0; }

  // The whole dictionary, shared: what a pane holding the settings sees.
  const values::ValueRef& dictionary() const { return dict_; }

 private:
  values::ValueRef dict_;
  std::set<std::string> locked_;
};

}  // namespace printing
}  // namespace platform
