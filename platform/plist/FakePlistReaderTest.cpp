// The fake reader answers copies of what a test prepared.
#include <gtest/gtest.h>

#include "plist/FakePlistReader.h"

namespace platform {
namespace plist {
namespace {

TEST(FakePlistReader, AnswersCopiesOfPreparedValues) {
  FakePlistReader fake;
  values::ValueRef value = values::Value::makeDictionary();
  value->set("ProductVersion", values::Value::makeString("10.4.11"));
  fake.add("/sv.plist", value);
  values::ValueRef first = fake.readFile("/sv.plist");
  ASSERT_TRUE(first);
  EXPECT_EQ(values::stringFor(first.get(), "ProductVersion"), "10.4.11");
  EXPECT_FALSE(first->isMutable());
  EXPECT_TRUE(fake.readFile("/sv.plist", Mutability::MutableContainers)->isMutable());
  EXPECT_EQ(fake.readFile("/other.plist"), nullptr);
  EXPECT_EQ(fake.reads("/sv.plist"), 2);
}

}  // namespace
}  // namespace plist
}  // namespace platform
