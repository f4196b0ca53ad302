// Typed look-ups in property-list values.
#include "common/PlistLookup.h"

using platform::values::Value;

namespace {

// Integers and reals both pass as kPlistTypeNumber. A kind without a code of its own, such as
// data, passes only through the default branch.
bool hasType(const Value& value, int type) {
  switch (type) {
    case kPlistTypeDictionary:
      return value.kind() == Value::Kind::Dictionary;
    case kPlistTypeArray:
      return value.kind() == Value::Kind::Array;
    case kPlistTypeString:
      return value.kind() == Value::Kind::String;
    case kPlistTypeURL:
      return false;
    case kPlistTypeNumber:
      return value.isNumber();
    case kPlistTypeBoolean:
      return value.kind() == Value::Kind::Boolean;
    default:
      return true;
  }
}

}  // namespace

platform::values::ValueRef CreateDictionaryFromPath(const char* path,
                                                    const platform::plist::PlistReader& reader) {
  // A null or empty path never reaches the reader.
  if (!path || !*path) return nullptr;
  return reader.readFile(path);
}

const Value* CFDictionaryGetValueWithType(const Value* dict, const char* key, int type) {
  if (!dict || !key || dict->kind() != Value::Kind::Dictionary || dict->count() == 0) {
    return nullptr;
  }
  // The result points into dict and is not owned by the caller, so it must not be used after dict
  // is gone.
  const Value* value = dict->find(key);
  return value && hasType(*value, type) ? value : nullptr;
}

bool CFDictionaryGetValueIfPresentWithType(const Value* dict, const char* key, const Value** out,
                                           int type) {
  // Only a null out leaves everything untouched; otherwise a failed look-up overwrites the
  // caller's earlier pointer with null.
  if (!out) return false;
  *out = CFDictionaryGetValueWithType(dict, key, type);
  return *out != nullptr;
}
