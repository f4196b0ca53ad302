// Typed look-ups: a value is found only under its key, in a non-empty
// dictionary, with the requested type.
#include <gtest/gtest.h>

#include "common/PlistLookup.h"

namespace {

using platform::values::Value;

// One entry for each kind the tests tell apart, with both an integer and a real because they share
// a type code.
platform::values::ValueRef sample() {
  auto root = Value::makeDictionary();
  root->set("Dict", Value::makeDictionary());
  root->set("Array", Value::makeArray());
  root->set("String", Value::makeString("M7"));
  root->set("Integer", Value::makeInteger(5));
  root->set("Real", Value::makeReal(2.5));
  root->set("Bool", Value::makeBoolean(true));
  root->set("Data", Value::makeData("ab"));
  return root;
}

// Checks every key against every code, so a value accepted under a wrong type fails as surely as
// one that is missed.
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
  // Must keep the column order of found, as t indexes both.
  const int codes[] = {1, 2, 3, 4, 5, 6, 0, 7};
  for (size_t k = 0; k < 7; ++k) {
    for (size_t t = 0; t < 8; ++t) {
      const Value* v = CFDictionaryGetValueWithType(root.get(), keys[k], codes[t]);
      EXPECT_EQ(v != nullptr, found[k][t]) << keys[k] << " type " << codes[t];
      if (v) {
        // Compares addresses: the look-up must return the dictionary's own value, not an equal
        // copy.
        EXPECT_EQ(v, root->find(keys[k]));
      }
    }
  }
}

// Each call breaks one precondition and keeps the others valid, so a null result can be traced to
// that one check.
TEST(CFDictionaryGetValueWithType, NeedsANonEmptyDictionaryAndAKey) {
  auto root = sample();
  auto empty = Value::makeDictionary();
  auto array = Value::makeArray();
  EXPECT_EQ(CFDictionaryGetValueWithType(nullptr, "String", 3), nullptr);
  EXPECT_EQ(CFDictionaryGetValueWithType(empty.get(), "String", 3), nullptr);
  EXPECT_EQ(CFDictionaryGetValueWithType(array.get(), "String", 3), nullptr);
  EXPECT_EQ(CFDictionaryGetValueWithType(root.get(), nullptr, 3), nullptr);
  // Type 0 accepts every type, so only the missing key can cause the null.
  EXPECT_EQ(CFDictionaryGetValueWithType(root.get(), "Missing", 0), nullptr);
}

TEST(CFDictionaryGetValueIfPresentWithType, StoresTheValueOrNull) {
  auto root = sample();
  // Starts out non-null, so a look-up that stored nothing would be noticed.
  const Value* out = root.get();
  EXPECT_TRUE(CFDictionaryGetValueIfPresentWithType(root.get(), "String", &out, 3));
  EXPECT_EQ(out->text(), "M7");
  // The key exists but holds a string, so asking for a number must also clear the pointer left by
  // the successful call before.
  EXPECT_FALSE(CFDictionaryGetValueIfPresentWithType(root.get(), "String", &out, 5));
  EXPECT_EQ(out, nullptr);
  // The same look-up succeeded above; only the null out makes it false.
  EXPECT_FALSE(CFDictionaryGetValueIfPresentWithType(root.get(), "String", nullptr, 3));
}

}  // namespace
