// Typed look-ups, string tests, property lists by path, system version.
#include "CFUtilities.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <climits>

#include "common/Str2num.h"
#include "plist/LibplistReader.h"
#include "system/OSVersion.h"
#include "values/Utf16.h"

namespace panelib {
namespace {

// Guards access to the value model: the typed look-ups fetch an element and pass it through one
// type test, so a caller gets either a value of the requested type or null. The string tests come
// in two forms, for values and for optional texts, that share one comparison, which goes through
// ICU when case is to be ignored. The property list functions all end in one read by path, and the
// system version is packed into hexadecimal digits. Nothing here keeps state between calls.
bool isOfType(const Value& value, int typeCode) {
  switch (typeCode) {
    case kTypeDictionary:
      return value.isDictionary();
    case kTypeArray:
      return value.isArray();
    case kTypeString:
      return value.isString();
    case kTypeURL:
      return false;
    case kTypeNumber:
      return value.isNumber();
    case kTypeBoolean:
      return value.isBoolean();
    default:
      return true;
  }
}

bool equalTexts(const std::string& a, const std::string& b, int exact) {
  return exact ? a == b : equalsIgnoringCase(a, b);
}

}  // namespace

ValueRef CFArrayGetValueAtIndexWithType(const Value* array, long index, int typeCode) {
  // A negative index is refused before the cast, which would turn -1 into a huge unsigned number;
  // an index past the end shows up as a null item below.
  if (!array || !array->isArray() || index < 0) return nullptr;
  ValueRef item = array->item(static_cast<size_t>(index));
  return item && isOfType(*item, typeCode) ? item : nullptr;
}

ValueRef CFDictionaryGetValueWithType(const Value* dictionary, const std::string& key,
                                      int typeCode) {
  if (!dictionary || !dictionary->isDictionary() || dictionary->count() == 0) return nullptr;
  ValueRef value = dictionary->get(key);
  return value && isOfType(*value, typeCode) ? value : nullptr;
}

// The output is overwritten on failure too: after a false answer *value is null, not what it held
// before.
bool CFDictionaryGetValueIfPresentWithType(const Value* dictionary, const std::string& key,
                                           ValueRef* value, int typeCode) {
  if (!value) return false;
  *value = CFDictionaryGetValueWithType(dictionary, key, typeCode);
  return *value != nullptr;
}

bool CFStringEqualTo(const Value* a, const Value* b, int exact) {
  if (!a || !b || !a->isString() || !b->isString()) return false;
  return equalTexts(a->text(), b->text(), exact);
}

bool CFStringEqualTo(const std::optional<std::string>& a, const std::optional<std::string>& b,
                     int exact) {
  // Two absent texts are not equal, just as two null values are not in the overload above.
  return a && b && equalTexts(*a, *b, exact);
}

bool CFStringIsEmpty(const Value* string) {
  return !string || !string->isString() || string->text().empty();
}

bool CFStringIsEmpty(const std::optional<std::string>& string) {
  return !string || string->empty();
}

bool CFTypeIsValid(const Value* object, Value::Kind kind) {
  return object && object->kind() == kind;
}

std::string CFStringCreateWithIntValue(int number) {
  return std::to_string(number);
}

int str2num(const char* text) {
  // The leading :: picks the global function; without it this one would call itself without end.
  return ::str2num(text);
}

ValueRef MyPListCreateFromPathString(const char* path, int mutability) {
  if (!path) return nullptr;
  platform::plist::LibplistReader reader;
  // Only 1 asks for mutable containers; any other number reads an immutable list.
  return reader.readFile(path, mutability == 1 ? platform::plist::Mutability::MutableContainers
                                               : platform::plist::Mutability::Immutable);
}

ValueRef MyPListCreateDictionaryFromPath(const char* path) {
  return MyPListCreateFromPathString(path, 0);
}

ValueRef MyPListCreateDictionaryMutableFromPath(const char* path) {
  return MyPListCreateFromPathString(path, 1);
}

uint32_t GetSystemVersion() {
  platform::system::OSVersion v = platform::system::currentOSVersion();
  // The major number must fill exactly two decimal digits, and negative parts would turn into huge
  // values when cast to unsigned.
  if (!v.isDarwin() || v.major < 10 || v.major > 99 || v.minor < 0 || v.bugfix < 0) return 0;
  // Capping at 9 keeps each number within its four bits; 16 would spill into the digit to its
  // left.
  auto digit = [](int n) { return static_cast<uint32_t>(n > 9 ? 9 : n); };
  // For 10.6.8 the major number gives 1 << 4 | 0 = 0x10; shifted by 8 that is 0x1000, and 6 << 4
  // and 8 complete it to 0x1068.
  uint32_t major = static_cast<uint32_t>(v.major / 10) << 4 | static_cast<uint32_t>(v.major % 10);
  return major << 8 | digit(v.minor) << 4 | digit(v.bugfix);
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::u16string ua = platform::values::toUtf16(a);
  std::u16string ub = platform::values::toUtf16(b);
  // ICU takes lengths as int32_t, so a longer text is answered as unequal before the casts below
  // could change its size.
  if (ua.size() > INT32_MAX || ub.size() > INT32_MAX) return false;
  UErrorCode status = U_ZERO_ERROR;
  // Lengths are not compared beforehand, since folding can change them: "ß" folds to "ss". The
  // status must start as U_ZERO_ERROR, because ICU functions do nothing when handed a failure.
  int32_t order = u_strCaseCompare(ua.data(), static_cast<int32_t>(ua.size()), ub.data(),
                                   static_cast<int32_t>(ub.size()), U_FOLD_CASE_DEFAULT, &status);
  return U_SUCCESS(status) && order == 0;
}

}  // namespace panelib
