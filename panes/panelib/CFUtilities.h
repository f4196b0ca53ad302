// Small services of the mono panes' library over the value model: typed
// look-ups in dictionaries and arrays, string tests, property lists read
// from a path, the system version in its binary-coded form. A string of the
// platform is a value of kind String (or, where a record holds one, an
// optional text); a missing object is null, and every function answers a
// neutral value for it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "values/Value.h"

namespace panelib {

using platform::values::Value;
using platform::values::ValueRef;

// Type codes of the typed look-ups; any other code also means any type.
enum ValueTypeCode : int {
  kTypeAny = 0,
  kTypeDictionary = 1,
  kTypeArray = 2,
  kTypeString = 3,
  kTypeURL = 4,  // no value of the model is a URL: this code matches nothing
  kTypeNumber = 5,
  kTypeBoolean = 6,
};

// The element at index when array is an array, the index lies in
// 0 .. count - 1 and the element is of the type; null otherwise.
ValueRef CFArrayGetValueAtIndexWithType(const Value* array, long index, int typeCode);

// The value under key when dictionary is a non-empty dictionary holding a
// value of the type there; null otherwise.
ValueRef CFDictionaryGetValueWithType(const Value* dictionary, const std::string& key,
                                      int typeCode);

// *value = the look-up above; whether it found one (false without value).
bool CFDictionaryGetValueIfPresentWithType(const Value* dictionary, const std::string& key,
                                           ValueRef* value, int typeCode);

// Both present, both strings and equal: exactly when exact is non-zero,
// else without regard to case (full Unicode case folding).
bool CFStringEqualTo(const Value* a, const Value* b, int exact);
bool CFStringEqualTo(const std::optional<std::string>& a, const std::optional<std::string>& b,
                     int exact);

// Null, no string, or of length 0.
bool CFStringIsEmpty(const Value* string);
bool CFStringIsEmpty(const std::optional<std::string>& string);

// Present and of that kind.
bool CFTypeIsValid(const Value* object, Value::Kind kind);

// The number in decimal ("%d").
std::string CFStringCreateWithIntValue(int number);

// A decimal integer: an optional '-' first, then digits up to the first
// other character; 0 for no digits (saturating at the int range).
int str2num(const char* text);

// The property list at a POSIX path, immutable (mutability 0) or with
// mutable containers (1); null for a null path or a file that cannot be
// read or parsed. The answer is not checked to be a dictionary.
ValueRef MyPListCreateFromPathString(const char* path, int mutability);
ValueRef MyPListCreateDictionaryFromPath(const char* path);
ValueRef MyPListCreateDictionaryMutableFromPath(const char* path);

// The system version in binary-coded form (10.4.11 is 0x1049: one digit
// each for the minor and bug-fix numbers, 9 at most); 0 on a system that is
// not Darwin or whose version has no such form.
uint32_t GetSystemVersion();

// Whether two texts are equal without regard to case (full case folding).
bool equalsIgnoringCase(const std::string& a, const std::string& b);

}  // namespace panelib
