// Typed look-ups: a value is found only under its key, in a non-empty
// dictionary, with the requested type.
#include <gtest/gtest.h>

#include "common/PlistLookup.h"

namespace {

using platform::plist::PlistObject;

std::unique_ptr<PlistObject> sample() {
  auto root = PlistObject::makeDictionary();
  root->set("Dict", PlistObject::makeDictionary());
  root->set("Array", PlistObject::makeArray());
  root->set("String", PlistObject::makeString("M7"));
  root->set("Integer", PlistObject::makeInteger(5));
  root->set("Real", PlistObject::makeReal(2.5));
  root->set("Bool", PlistObject::makeBoolean(true));
  root->set("Data", PlistObject::makeData("ab"));
  return root;
}

TEST(CFDictionaryGetValueWithType, FindsOnlyTheRequestedType) {
  auto root = sample();
  const char* keys[] = {"Dict", "Array", "String", "Integer", "Real", "Bool", "Data"};
  // Row: key; columns: type codes 1 to 6, then 0 and 7 (every type).
  const bool found[][8] = {
      {true, false, false, false, false, false, true, true},
      {false, true, false, false, false, false, true, true},
      {false, false, true, false, false, false, true, true},
      {false, false, false, false, true, false, true, true},
      {false, false, false, false, true, false, true, true},
      {false, false, false, false, false, true, true, true},
      {false, false, false, false, false, false, true, true},
  };
  const int codes[] = {1, 2, 3, 4, 5, 6, 0, 7};
  for (size_t k = 0; k < 7; ++k) {
    for (size_t t = 0; t < 8; ++t) {
      const PlistObject* v = CFDictionaryGetValueWithType(root.get(), keys[k], codes[t]);
      EXPECT_EQ(v != nullptr, found[k][t]) << keys[k] << " type " << codes[t];
      if (v) {
        EXPECT_EQ(v, root->find(keys[k]));
      }
    }
  }
}

TEST(CFDictionaryGetValueWithType, NeedsANonEmptyDictionaryAndAKey) {
  auto root = sample();
  auto empty = PlistObject::makeDictionary();
  auto array = PlistObject::makeArray();
  EXPECT_EQ(CFDictionaryGetValueWithType(nullptr, "String", 3), nullptr);
  EXPECT_EQ(CFDictionaryGetValueWithType(empty.get(), "String", 3), nullptr);
  EXPECT_EQ(CFDictionaryGetValueWithType(array.get(), "String", 3), nullptr);
  EXPECT_EQ(CFDictionaryGetValueWithType(root.get(), nullptr, 3), nullptr);
  EXPECT_EQ(CFDictionaryGetValueWithType(root.get(), "Missing", 0), nullptr);
}

TEST(CFDictionaryGetValueIfPresentWithType, StoresTheValueOrNull) {
  auto root = sample();
  const PlistObject* out = root.get();
  EXPECT_TRUE(CFDictionaryGetValueIfPresentWithType(root.get(), "String", &out, 3));
  EXPECT_EQ(out->text(), "M7");
  EXPECT_FALSE(CFDictionaryGetValueIfPresentWithType(root.get(), "String", &out, 5));
  EXPECT_EQ(out, nullptr);
  EXPECT_FALSE(CFDictionaryGetValueIfPresentWithType(root.get(), "String", nullptr, 3));
}

}  // namespace
