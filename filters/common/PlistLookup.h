// Typed look-ups in property-list values, as the filters read their
// customisation files: a value counts only when it has the expected type.
#pragma once
#include <memory>

#include "plist/PlistReader.h"
#include "values/Value.h"

// Type codes of the look-ups. Any other code accepts every type.
enum {
  kPlistTypeDictionary = 1,
  kPlistTypeArray = 2,
  kPlistTypeString = 3,
  kPlistTypeURL = 4,  // property-list files hold no URLs: never matches
  kPlistTypeNumber = 5,
  kPlistTypeBoolean = 6,
};

// The file's root value, or null; the caller owns it.
platform::values::ValueRef CreateDictionaryFromPath(
    const char* path,
    const platform::plist::PlistReader& reader = platform::plist::defaultPlistReader());

// The value under key when dict is a non-empty dictionary holding it with
// the requested type; null otherwise.
const platform::values::Value* CFDictionaryGetValueWithType(const platform::values::Value* dict,
                                                            const char* key, int type);

// The same, stored through out (null when absent); false when out is null
// or nothing was found.
bool CFDictionaryGetValueIfPresentWithType(const platform::values::Value* dict, const char* key,
                                           const platform::values::Value** out, int type);
