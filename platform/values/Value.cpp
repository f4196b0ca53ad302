// The value model: building, look-up, change, copy and comparison.
#include "values/Value.h"

#include <cmath>
#include <limits>

#include "values/Utf16.h"

namespace platform {
namespace values {

// One node type holds each kind of value, and kind_ says which of its fields count. The makers
// allocate a node and fill its field; look-ups answer null for a wrong kind, and edits check kind,
// mutability and range before they touch the container. deepCopy and equals walk the tree
// recursively. They dereference children without a test, which holds because set, insert and
// replace refuse null values.
ValueRef Value::makeDictionary(bool isMutable) {
  ValueRef v(new Value(Kind::Dictionary));
  v->mutable_ = isMutable;
  return v;
}

ValueRef Value::makeArray(bool isMutable) {
  ValueRef v(new Value(Kind::Array));
  v->mutable_ = isMutable;
  return v;
}

ValueRef Value::makeString(std::string utf8) {
  ValueRef v(new Value(Kind::String));
  v->text_ = std::move(utf8);
  return v;
}

ValueRef Value::makeInteger(int64_t value) {
  ValueRef v(new Value(Kind::Integer));
  v->int_ = value;
  v->real_ = static_cast<double>(value);
  return v;
}

ValueRef Value::makeReal(double value) {
  ValueRef v(new Value(Kind::Real));
  v->real_ = value;
  return v;
}

ValueRef Value::makeBoolean(bool value) {
  ValueRef v(new Value(Kind::Boolean));
  v->bool_ = value;
  return v;
}

ValueRef Value::makeData(std::string bytes) {
  ValueRef v(new Value(Kind::Data));
  v->text_ = std::move(bytes);
  return v;
}

ValueRef Value::makeDate(double seconds) {
  ValueRef v(new Value(Kind::Date));
  v->real_ = seconds;
  return v;
}

const Value* Value::find(const std::string& key) const {
  // The pointer is borrowed: it stays good only while the dictionary or another reference holds
  // the value. Use get to keep the value alive across a change to the dictionary.
  return get(key).get();
}

ValueRef Value::get(const std::string& key) const {
  if (kind_ != Kind::Dictionary) return nullptr;
  auto it = dict_.find(key);
  return it == dict_.end() ? nullptr : it->second;
}

bool Value::set(const std::string& key, ValueRef value) {
  if (kind_ != Kind::Dictionary || !mutable_ || !value) return false;
  // An existing entry under the key is replaced; its old value lives on if it is referenced
  // elsewhere.
  dict_[key] = std::move(value);
  return true;
}

bool Value::remove(const std::string& key) {
  if (kind_ != Kind::Dictionary || !mutable_) return false;
  // Removing a missing key changes nothing and still counts as success.
  dict_.erase(key);
  return true;
}

const Value* Value::at(size_t index) const {
  return item(index).get();
}

ValueRef Value::item(size_t index) const {
  if (kind_ != Kind::Array || index >= array_.size()) return nullptr;
  return array_[index];
}

bool Value::append(ValueRef value) {
  // On anything but an array the size is 0 and insert refuses by kind, so no check is needed here.
  return insert(array_.size(), std::move(value));
}

bool Value::insert(size_t index, ValueRef value) {
  // An index equal to the size is allowed and appends; replace and removeAt need an existing item
  // and refuse it.
  if (kind_ != Kind::Array || !mutable_ || !value || index > array_.size()) return false;
  array_.insert(array_.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
  return true;
}

bool Value::replace(size_t index, ValueRef value) {
  if (kind_ != Kind::Array || !mutable_ || !value || index >= array_.size()) return false;
  array_[index] = std::move(value);
  return true;
}

bool Value::removeAt(size_t index) {
  if (kind_ != Kind::Array || !mutable_ || index >= array_.size()) return false;
  array_.erase(array_.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

bool Value::removeAll() {
  // This also refuses scalars, whose mutable_ keeps its initial false. Past it, one of the two
  // containers is already empty, so clearing both needs no look at the kind.
  if (!mutable_) return false;
  dict_.clear();
  array_.clear();
  return true;
}

size_t Value::count() const {
  if (kind_ == Kind::Dictionary) return dict_.size();
  if (kind_ == Kind::Array) return array_.size();
  return 0;
}

size_t Value::utf16Length() const {
  return kind_ == Kind::String ? values::utf16Length(text_) : 0;
}

int64_t Value::integerValue() const {
  if (kind_ == Kind::Integer) return int_;
  if (kind_ != Kind::Real || std::isnan(real_)) return 0;
  // The constant is 2^63 as a double, one more than the largest int64. The test must include
  // equality, since casting 2^63 itself would be undefined behaviour.
  if (real_ >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (real_ <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(real_);
}

double Value::realValue() const {
  // A date answers its seconds here, while integerValue gives 0 for it.
  return kind_ == Kind::Integer ? static_cast<double>(int_) : real_;
}

ValueRef Value::shareScalar(const Value& v) {
  // Makes a new node despite the method's name. The containers and mutable_ are left out, so this
  // suits scalars only, and deepCopy sends nothing else here.
  ValueRef copy(new Value(v.kind_));
  copy->text_ = v.text_;
  copy->int_ = v.int_;
  copy->real_ = v.real_;
  copy->bool_ = v.bool_;
  return copy;
}

ValueRef Value::deepCopy(bool mutableContainers) const {
  if (kind_ != Kind::Dictionary && kind_ != Kind::Array) return shareScalar(*this);
  ValueRef copy(new Value(kind_));
  copy->mutable_ = mutableContainers;
  // Children go straight into the fields, because set and append would refuse a copy that is to be
  // immutable.
  for (const auto& kv : dict_) copy->dict_[kv.first] = kv.second->deepCopy(mutableContainers);
  for (const auto& v : array_) copy->array_.push_back(v->deepCopy(mutableContainers));
  return copy;
}

bool Value::equals(const Value& other) const {
  if (isNumber() && other.isNumber()) {
    // Two integers are compared as int64, since doubles would make 2^53 and 2^53 + 1 equal.
    if (kind_ == Kind::Integer && other.kind_ == Kind::Integer) return int_ == other.int_;
    return realValue() == other.realValue();
  }
  if (kind_ != other.kind_) return false;
  switch (kind_) {
    case Kind::String:
    case Kind::Data:
      return text_ == other.text_;
    case Kind::Boolean:
      return bool_ == other.bool_;
    case Kind::Date:
      return real_ == other.real_;
    case Kind::Array:
      if (array_.size() != other.array_.size()) return false;
      for (size_t i = 0; i < array_.size(); ++i) {
        if (!array_[i]->equals(*other.array_[i])) return false;
      }
      return true;
    case Kind::Dictionary:
      // With equal sizes, finding each key of this dictionary in the other proves that the key
      // sets match, so no pass the other way is needed. Mutability plays no part.
      if (dict_.size() != other.dict_.size()) return false;
      for (const auto& kv : dict_) {
        const Value* o = other.find(kv.first);
        if (!o || !kv.second->equals(*o)) return false;
      }
      return true;
    // Only the two number kinds are left, and those were answered at the top.
    default:
      return false;
  }
}

std::string stringFor(const Value* dict, const std::string& key, const std::string& fallback) {
  const Value* v = dict ? dict->find(key) : nullptr;
  return v && v->isString() ? v->text() : fallback;
}

}  // namespace values
}  // namespace platform
