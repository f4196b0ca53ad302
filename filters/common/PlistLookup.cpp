// Typed look-ups in property-list values.
#include "common/PlistLookup.h"

using platform::plist::PlistObject;

namespace {

bool hasType(const PlistObject& value, int type) {
  switch (type) {
    case kPlistTypeDictionary:
      return value.kind() == PlistObject::Kind::Dictionary;
    case kPlistTypeArray:
      return value.kind() == PlistObject::Kind::Array;
    case kPlistTypeString:
      return value.kind() == PlistObject::Kind::String;
    case kPlistTypeURL:
      return false;
    case kPlistTypeNumber:
      return value.isNumber();
    case kPlistTypeBoolean:
      return value.kind() == PlistObject::Kind::Boolean;
    default:
      return true;
  }
}

}  // namespace

std::unique_ptr<PlistObject> CreateDictionaryFromPath(const char* path,
                                                      const platform::plist::PlistReader& reader) {
  if (!path || !*path) return nullptr;
  return reader.readFile(path);
}

const PlistObject* CFDictionaryGetValueWithType(const PlistObject* dict, const char* key,
                                                int type) {
  if (!dict || !key || dict->kind() != PlistObject::Kind::Dictionary || dict->count() == 0) {
    return nullptr;
  }
  const PlistObject* value = dict->find(key);
  return value && hasType(*value, type) ? value : nullptr;
}

bool CFDictionaryGetValueIfPresentWithType(const PlistObject* dict, const char* key,
                                           const PlistObject** out, int type) {
  if (!out) return false;
  *out = CFDictionaryGetValueWithType(dict, key, type);
  return *out != nullptr;
}
