// An immutable-after-building property-list value: what a property-list
// file holds once read (dictionaries, arrays, strings, numbers, booleans,
// data, dates), independent of the library that parsed it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace plist {

class PlistObject {
 public:
  enum class Kind { Dictionary, Array, String, Integer, Real, Boolean, Data, Date };

  static std::unique_ptr<PlistObject> makeDictionary();
  static std::unique_ptr<PlistObject> makeArray();
  static std::unique_ptr<PlistObject> makeString(std::string utf8);
  static std::unique_ptr<PlistObject> makeInteger(int64_t value);
  static std::unique_ptr<PlistObject> makeReal(double value);
  static std::unique_ptr<PlistObject> makeBoolean(bool value);
  static std::unique_ptr<PlistObject> makeData(std::string bytes);
  // Seconds since 2001-01-01 00:00:00 UTC, as property lists count them.
  static std::unique_ptr<PlistObject> makeDate(double seconds);

  Kind kind() const { return kind_; }
  bool isNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Real; }

  // Dictionary: the value under key, or null. Setting replaces.
  const PlistObject* find(const std::string& key) const;
  PlistObject* set(const std::string& key, std::unique_ptr<PlistObject> value);
  const std::map<std::string, std::unique_ptr<PlistObject>>& entries() const { return dict_; }

  // Array: the items in order.
  PlistObject* append(std::unique_ptr<PlistObject> value);
  const PlistObject* at(size_t index) const;

  // Entries of a dictionary or items of an array; 0 for a scalar.
  size_t count() const;

  // String text (UTF-8) or data bytes; empty for other kinds.
  const std::string& text() const { return text_; }
  // The string's length in UTF-16 code units, as the platform counts it.
  size_t utf16Length() const;
  // Number as int64 (a real is truncated, saturating at the int64 range).
  int64_t integerValue() const;
  double realValue() const;
  bool boolValue() const { return bool_; }

  std::unique_ptr<PlistObject> clone() const;

 private:
  explicit PlistObject(Kind kind) : kind_(kind) {}

  Kind kind_;
  std::map<std::string, std::unique_ptr<PlistObject>> dict_;
  std::vector<std::unique_ptr<PlistObject>> array_;
  std::string text_;
  int64_t int_ = 0;
  double real_ = 0.0;
  bool bool_ = false;
};

}  // namespace plist
}  // namespace platform
