// The value model of the package: strings, numbers, booleans, data, dates,
// arrays and dictionaries, as property lists hold them and as the print
// settings, the panes and the filters pass them. Values are shared by
// reference (a retained or copied value is a shared pointer to the same
// object); a container is mutable or immutable from its making, and a change
// to an immutable one is refused.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace values {

class Value;
using ValueRef = std::shared_ptr<Value>;

class Value {
 public:
  enum class Kind { Dictionary, Array, String, Integer, Real, Boolean, Data, Date };

  // Containers are mutable unless asked otherwise.
  static ValueRef makeDictionary(bool isMutable = true);
  static ValueRef makeArray(bool isMutable = true);
  static ValueRef makeString(std::string utf8);
  static ValueRef makeInteger(int64_t value);
  static ValueRef makeReal(double value);
  static ValueRef makeBoolean(bool value);
  static ValueRef makeData(std::string bytes);
  // Seconds since 2001-01-01 00:00:00 UTC, as property lists count them.
  static ValueRef makeDate(double seconds);

  Kind kind() const { return kind_; }
  bool isDictionary() const { return kind_ == Kind::Dictionary; }
  bool isArray() const { return kind_ == Kind::Array; }
  bool isString() const { return kind_ == Kind::String; }
  bool isNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Real; }
  bool isBoolean() const { return kind_ == Kind::Boolean; }
  bool isData() const { return kind_ == Kind::Data; }
  // Only containers can be mutable.
  bool isMutable() const { return mutable_; }

  // Dictionary. find and get answer null for a missing key (or when this is
  // no dictionary); set and remove answer false on an immutable container,
  // a scalar, or a null value.
  const Value* find(const std::string& key) const;
  ValueRef get(const std::string& key) const;
  bool set(const std::string& key, ValueRef value);
  bool remove(const std::string& key);
  // Entries in key order.
  const std::map<std::string, ValueRef>& entries() const { return dict_; }

  // Array. at and item answer null outside 0 .. count - 1.
  const Value* at(size_t index) const;
  ValueRef item(size_t index) const;
  bool append(ValueRef value);
  bool insert(size_t index, ValueRef value);
  bool replace(size_t index, ValueRef value);
  bool removeAt(size_t index);
  bool removeAll();
  const std::vector<ValueRef>& items() const { return array_; }

  // Entries of a dictionary or items of an array; 0 for a scalar.
  size_t count() const;

  // String text (UTF-8) or data bytes; empty for other kinds.
  const std::string& text() const { return text_; }
  // The string's length in UTF-16 units, as the platform counts it.
  size_t utf16Length() const;
  // Number as int64 (a real is truncated, saturating at the int64 range).
  int64_t integerValue() const;
  double realValue() const;
  bool boolValue() const { return bool_; }

  // A copy of the whole tree whose containers are all mutable, or all
  // immutable (scalars are copied too).
  ValueRef deepCopy(bool mutableContainers) const;

  // Same kind and same content, containers compared element by element
  // (an integer and a real of the same value are equal numbers).
  bool equals(const Value& other) const;

 private:
  explicit Value(Kind kind) : kind_(kind) {}
  static ValueRef shareScalar(const Value& v);

  Kind kind_;
  bool mutable_ = false;
  std::map<std::string, ValueRef> dict_;
  std::vector<ValueRef> array_;
  std::string text_;
  int64_t int_ = 0;
  double real_ = 0.0;
  bool bool_ = false;
};

// Null-safe shorthands for the common look-ups: the string under key of a
// dictionary, or the fallback when there is none (or it is no string).
std::string stringFor(const Value* dict, const std::string& key,
                      const std::string& fallback = std::string());

}  // namespace values
}  // namespace platform
