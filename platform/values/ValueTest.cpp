// The value model: mutable and immutable containers, sharing by reference,
// deep copies and comparison.
#include <gtest/gtest.h>

#include "values/Value.h"

namespace platform {
namespace values {
namespace {

// Exercises the value model through its public calls, each test building its own small tree. Edits
// are judged both by the bool they return and by the state left behind, so a refusal that still
// changed something would show. Copies and shared references are told apart by changing one holder
// and reading through the other.
TEST(Value, ImmutableContainersRefuseChanges) {
  ValueRef dict = Value::makeDictionary(false);
  ValueRef array = Value::makeArray(false);
  EXPECT_FALSE(dict->set("A", Value::makeString("x")));
  EXPECT_FALSE(dict->remove("A"));
  EXPECT_FALSE(array->append(Value::makeString("x")));
  EXPECT_FALSE(array->removeAll());
  EXPECT_EQ(dict->count(), 0u);
  EXPECT_EQ(array->count(), 0u);
  ValueRef text = Value::makeString("s");
  EXPECT_FALSE(text->isMutable());
  // Refused because a string is no dictionary, so the value never comes to hold itself.
  EXPECT_FALSE(text->set("A", text));
}

TEST(Value, RetainedContainerIsSharedNotCopied) {
  ValueRef outer = Value::makeDictionary();
  ValueRef inner = Value::makeDictionary();
  ASSERT_TRUE(outer->set("T9", inner));
  // A change through the retained reference is seen through the outer one.
  inner->set("VDTolvern", Value::makeString("True"));
  EXPECT_EQ(stringFor(outer->find("T9"), "VDTolvern"), "True");
  // Shared pointers compare by address, so this asks for the same object and not merely equal
  // content.
  EXPECT_EQ(outer->get("T9"), inner);
}

TEST(Value, DeepCopyIsIndependentAndTakesTheAskedMutability) {
  ValueRef root = Value::makeDictionary();
  ValueRef list = Value::makeArray();
  root->set("List", list);
  list->append(Value::makeString("a"));
  ValueRef frozen = root->deepCopy(false);
  ValueRef thawed = frozen->deepCopy(true);
  // Both copies were taken while the list held only "a"; this change must reach neither of them.
  list->append(Value::makeString("b"));
  EXPECT_EQ(frozen->find("List")->count(), 1u);
  EXPECT_FALSE(frozen->isMutable());
  EXPECT_FALSE(frozen->get("List")->isMutable());
  EXPECT_TRUE(thawed->get("List")->isMutable());
  EXPECT_TRUE(thawed->get("List")->append(Value::makeString("c")));
  // The append to the thawed list must not show in the frozen one it was copied from.
  EXPECT_EQ(frozen->find("List")->count(), 1u);
}

TEST(Value, ArrayEditsStayInRange) {
  ValueRef a = Value::makeArray();
  // The array is empty, so 0 is the only index that insert accepts.
  EXPECT_FALSE(a->insert(1, Value::makeInteger(1)));
  EXPECT_TRUE(a->insert(0, Value::makeInteger(2)));
  // Inserting at 0 moves the 2 back, giving 1, 2 and, after the append, 1, 2, 3.
  EXPECT_TRUE(a->insert(0, Value::makeInteger(1)));
  EXPECT_TRUE(a->append(Value::makeInteger(3)));
  EXPECT_FALSE(a->append(nullptr));
  EXPECT_FALSE(a->replace(3, Value::makeInteger(9)));
  // Drops the 2 and leaves 1, 3, so index 2 is now just past the end.
  EXPECT_TRUE(a->removeAt(1));
  EXPECT_FALSE(a->removeAt(2));
  ASSERT_EQ(a->count(), 2u);
  EXPECT_EQ(a->at(0)->integerValue(), 1);
  EXPECT_EQ(a->at(1)->integerValue(), 3);
  EXPECT_EQ(a->at(2), nullptr);
}

TEST(Value, RealReadAsIntegerIsTruncatedAndSaturated) {
  EXPECT_EQ(Value::makeReal(7.9)->integerValue(), 7);
  // Truncation goes toward zero: -7, where rounding down would give -8.
  EXPECT_EQ(Value::makeReal(-7.9)->integerValue(), -7);
  EXPECT_EQ(Value::makeReal(1e300)->integerValue(), INT64_MAX);
  EXPECT_EQ(Value::makeString("5")->integerValue(), 0);
}

TEST(Value, EqualityComparesContent) {
  ValueRef a = Value::makeDictionary();
  a->set("N", Value::makeInteger(2));
  a->set("L", Value::makeArray());
  // The copy is immutable and the original mutable, yet they must compare equal.
  ValueRef b = a->deepCopy(false);
  EXPECT_TRUE(a->equals(*b));
  EXPECT_TRUE(Value::makeInteger(2)->equals(*Value::makeReal(2.0)));
  EXPECT_FALSE(Value::makeString("2")->equals(*Value::makeInteger(2)));
  // Both kinds keep their bytes in the same field, so only the kind separates them.
  EXPECT_FALSE(Value::makeString("x")->equals(*Value::makeData("x")));
  // A mutable copy is needed here; the immutable one would refuse the change and stay equal.
  b = a->deepCopy(true);
  b->set("N", Value::makeInteger(3));
  EXPECT_FALSE(a->equals(*b));
}

TEST(Value, StringForFallsBackForMissingOrOtherKinds) {
  ValueRef d = Value::makeDictionary();
  d->set("S", Value::makeString("s"));
  d->set("B", Value::makeBoolean(true));
  EXPECT_EQ(stringFor(d.get(), "S"), "s");
  EXPECT_EQ(stringFor(d.get(), "B", "none"), "none");
  EXPECT_EQ(stringFor(nullptr, "S", "none"), "none");
}

}  // namespace
}  // namespace values
}  // namespace platform
