// Property-list values: copies are deep, and the fake reader answers copies
// of what a test prepared.
#include <gtest/gtest.h>

#include "plist/FakePlistReader.h"
#include "plist/PlistObject.h"

namespace platform {
namespace plist {
namespace {

// Checks that a copied value tree is independent of its source and that the fake reader can answer
// the same path repeatedly. The first test keeps the pointer that set returns, so it can still
// change the array after root has taken ownership of it.
TEST(PlistObject, CloneCopiesNestedValues) {
  auto root = PlistObject::makeDictionary();
  PlistObject* list = root->set("List", PlistObject::makeArray());
  list->append(PlistObject::makeString("a"));
  root->set("N", PlistObject::makeInteger(3));
  auto copy = root->clone();
  // Appended after the clone, so a count of 1 in the copy shows the nested array was copied, not
  // shared.
  list->append(PlistObject::makeString("b"));
  EXPECT_EQ(copy->find("List")->count(), 1u);
  EXPECT_EQ(copy->find("List")->at(0)->text(), "a");
  EXPECT_EQ(copy->find("N")->integerValue(), 3);
}

TEST(PlistObject, RealReadAsIntegerIsTruncatedAndSaturated) {
  EXPECT_EQ(PlistObject::makeReal(7.9)->integerValue(), 7);
  EXPECT_EQ(PlistObject::makeReal(-7.9)->integerValue(), -7);
  // 1e300 lies far outside the 64-bit range, where a plain cast would be undefined behaviour.
  EXPECT_EQ(PlistObject::makeReal(1e300)->integerValue(), INT64_MAX);
  // Text is not parsed as a number.
  EXPECT_EQ(PlistObject::makeString("5")->integerValue(), 0);
}

TEST(FakePlistReader, AnswersCopiesOfPreparedValues) {
  FakePlistReader fake;
  auto value = PlistObject::makeDictionary();
  value->set("ProductVersion", PlistObject::makeString("10.4.11"));
  fake.add("/sv.plist", std::move(value));
  auto first = fake.readFile("/sv.plist");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->find("ProductVersion")->text(), "10.4.11");
  EXPECT_TRUE(fake.readFile("/sv.plist"));
  EXPECT_EQ(fake.readFile("/other.plist"), nullptr);
  EXPECT_EQ(fake.reads("/sv.plist"), 2);
}

}  // namespace
}  // namespace plist
}  // namespace platform
