// Print settings.
#include "printing/PrintSettings.h"

namespace platform {
namespace printing {

// Keeps the settings in one dictionary beside a set of locked keys, which setValue checks before
// it stores or removes anything.
PrintSettings::PrintSettings() : dict_(values::Value::makeDictionary()) {}

PrintSettings::PrintSettings(const values::Value& stored)
    : dict_(stored.isDictionary() ? stored.deepCopy(true) : values::Value::makeDictionary()) {}

values::ValueRef PrintSettings::getValue(const std::string& key) const {
  return dict_->get(key);
}

int PrintSettings::setValue(const std::string& key, values::ValueRef value, bool locked) {
  if (key.empty()) return kParamErr;
  // This guards removal too, since removeValue comes here with a null value.
  if (isLocked(key)) return kKeyLockedErr;
  if (value) {
    dict_->set(key, std::move(value));
  } else {
    dict_->remove(key);
  }
  // Locking comes last, so the value given with the lock is itself stored.
  if (locked) locked_.insert(key);
  return kNoErr;
}

}  // namespace printing
}  // namespace platform
