// Property-list values: building, lookup and copying.
#include "plist/PlistObject.h"

#include <cmath>
#include <limits>

namespace platform {
namespace plist {

// The constructor is private, so the make functions call new themselves; std::make_unique could
// not reach it.
std::unique_ptr<PlistObject> PlistObject::makeDictionary() {
  return std::unique_ptr<PlistObject>(new PlistObject(Kind::Dictionary));
}

std::unique_ptr<PlistObject> PlistObject::makeArray() {
  return std::unique_ptr<PlistObject>(new PlistObject(Kind::Array));
}

std::unique_ptr<PlistObject> PlistObject::makeString(std::string utf8) {
  std::unique_ptr<PlistObject> o(new PlistObject(Kind::String));
  o->text_ = std::move(utf8);
  return o;
}

// int_ holds the exact value; the double beside it may be rounded beyond 2^53.
std::unique_ptr<PlistObject> PlistObject::makeInteger(int64_t value) {
  std::unique_ptr<PlistObject> o(new PlistObject(Kind::Integer));
  o->int_ = value;
  o->real_ = static_cast<double>(value);
  return o;
}

std::unique_ptr<PlistObject> PlistObject::makeReal(double value) {
  std::unique_ptr<PlistObject> o(new PlistObject(Kind::Real));
  o->real_ = value;
  return o;
}

std::unique_ptr<PlistObject> PlistObject::makeBoolean(bool value) {
  std::unique_ptr<PlistObject> o(new PlistObject(Kind::Boolean));
  o->bool_ = value;
  return o;
}

// Data shares text_ with strings, and only the kind tells them apart.
std::unique_ptr<PlistObject> PlistObject::makeData(std::string bytes) {
  std::unique_ptr<PlistObject> o(new PlistObject(Kind::Data));
  o->text_ = std::move(bytes);
  return o;
}

std::unique_ptr<PlistObject> PlistObject::makeDate(double seconds) {
  std::unique_ptr<PlistObject> o(new PlistObject(Kind::Date));
  o->real_ = seconds;
  return o;
}

// Other kinds have an empty dict_, so asking them gives null as well.
const PlistObject* PlistObject::find(const std::string& key) const {
  auto it = dict_.find(key);
  return it == dict_.end() ? nullptr : it->second.get();
}

PlistObject* PlistObject::set(const std::string& key, std::unique_ptr<PlistObject> value) {
  PlistObject* raw = value.get();
  if (kind_ == Kind::Dictionary && value) dict_[key] = std::move(value);
  return raw;
}

PlistObject* PlistObject::append(std::unique_ptr<PlistObject> value) {
  PlistObject* raw = value.get();
  if (kind_ == Kind::Array && value) array_.push_back(std::move(value));
  return raw;
}

// Covers both an index past the end and a value that is no array.
const PlistObject* PlistObject::at(size_t index) const {
  return index < array_.size() ? array_[index].get() : nullptr;
}

size_t PlistObject::count() const {
  if (kind_ == Kind::Dictionary) return dict_.size();
  if (kind_ == Kind::Array) return array_.size();
  return 0;
}

size_t PlistObject::utf16Length() const {
  // A 4-byte UTF-8 sequence is a surrogate pair; every other sequence is one
  // unit. Continuation bytes add nothing.
  size_t units = 0;
  // The bytes F0 9F 96 A8 count 2 + 0 + 0 + 0, one surrogate pair; C3 BC counts 1 + 0.
  for (unsigned char c : text_) {
    if ((c & 0xC0) == 0x80) continue;
    units += (c >= 0xF0) ? 2 : 1;
  }
  return units;
}

int64_t PlistObject::integerValue() const {
  if (kind_ == Kind::Integer) return int_;
  // Kinds that are no number give 0, and so does NaN, which has no integer to saturate to.
  if (kind_ != Kind::Real || std::isnan(real_)) return 0;
  // The bound is 2^63, one more than int64_t can hold. Casting a double outside the range is
  // undefined, so both ends are settled before the cast, which cuts toward zero: -2.7 gives -2.
  if (real_ >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (real_ <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(real_);
}

// A date answers its seconds here, since makeDate keeps them in real_; kinds that never set it
// give 0.
double PlistObject::realValue() const {
  return kind_ == Kind::Integer ? static_cast<double>(int_) : real_;
}

// Copies the whole tree by recursion, so the copy shares no node with the original. The children
// need no null check because set and append store no null.
std::unique_ptr<PlistObject> PlistObject::clone() const {
  std::unique_ptr<PlistObject> o(new PlistObject(kind_));
  o->text_ = text_;
  o->int_ = int_;
  o->real_ = real_;
  o->bool_ = bool_;
  for (const auto& kv : dict_) o->dict_[kv.first] = kv.second->clone();
  for (const auto& item : array_) o->array_.push_back(item->clone());
  return o;
}

}  // namespace plist
}  // namespace platform
