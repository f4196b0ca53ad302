// Typed look-ups, string tests, property lists by path, the system version.
#include <gtest/gtest.h>

#include "CFUtilities.h"
#include "plist/PlistWriter.h"
#include "support/TempDir.h"
#include "system/OSVersion.h"

namespace {

using namespace panelib;

// Checks the look-ups, string tests, property list reading and version coding, mainly through
// small tables of inputs and expected answers. The array built here serves the look-up tests: its
// positions 0 to 4 hold a string, an integer, a dictionary, a boolean and an array, so an index
// also selects a type. The property list test writes a real file and reads it back, and the
// version test replaces the reported system for its duration.
ValueRef sampleArray() {
  auto a = Value::makeArray();
  a->append(Value::makeString("s"));
  a->append(Value::makeInteger(5));
  a->append(Value::makeDictionary());
  a->append(Value::makeBoolean(true));
  a->append(Value::makeArray());
  return a;
}

TEST(TypedLookups, ArrayElementByIndexAndType) {
  ValueRef a = sampleArray();
  // Each row pairs an index and a type code with whether an element is expected. Code 99 is
  // unknown and so accepts the string at 0, the URL code rejects it, and 5 and -1 lie just outside
  // the five elements.
  struct Case {
    long index;
    int type;
    bool found;
  } cases[] = {{0, kTypeString, true},     {0, kTypeAny, true},
               {0, kTypeNumber, false},    {1, kTypeNumber, true},
               {2, kTypeDictionary, true}, {3, kTypeBoolean, true},
               {4, kTypeArray, true},      {0, 99, true},
               {0, kTypeURL, false},       {5, kTypeAny, false},
               {-1, kTypeAny, false}};
  for (const auto& c : cases) {
    // Only presence is compared; the streamed index and code tell which row failed.
    EXPECT_EQ(CFArrayGetValueAtIndexWithType(a.get(), c.index, c.type) != nullptr, c.found)
        << c.index << " " << c.type;
  }
  EXPECT_EQ(CFArrayGetValueAtIndexWithType(nullptr, 0, kTypeAny), nullptr);
  auto notArray = Value::makeDictionary();
  EXPECT_EQ(CFArrayGetValueAtIndexWithType(notArray.get(), 0, kTypeAny), nullptr);
}

TEST(TypedLookups, DictionaryValueByKeyAndType) {
  auto d = Value::makeDictionary();
  // A real number must satisfy the number code just as the integer in the sample array does.
  d->set("n", Value::makeReal(1.5));
  d->set("s", Value::makeString("x"));
  EXPECT_TRUE(CFDictionaryGetValueWithType(d.get(), "n", kTypeNumber));
  EXPECT_FALSE(CFDictionaryGetValueWithType(d.get(), "n", kTypeString));
  EXPECT_FALSE(CFDictionaryGetValueWithType(d.get(), "missing", kTypeAny));
  auto empty = Value::makeDictionary();
  EXPECT_FALSE(CFDictionaryGetValueWithType(empty.get(), "n", kTypeAny));
  // The temporary array lives until the end of the full expression, so the raw pointer stays valid
  // during the call.
  EXPECT_FALSE(CFDictionaryGetValueWithType(sampleArray().get(), "n", kTypeAny));

  // Starts with an unrelated value to show that a hit replaces it; the wrong-type look-up further
  // down must then leave null, although the key "s" exists.
  ValueRef out = Value::makeString("old");
  EXPECT_TRUE(CFDictionaryGetValueIfPresentWithType(d.get(), "s", &out, kTypeString));
  EXPECT_EQ(out->text(), "x");
  EXPECT_FALSE(CFDictionaryGetValueIfPresentWithType(d.get(), "s", &out, kTypeBoolean));
  EXPECT_EQ(out, nullptr);
  EXPECT_FALSE(CFDictionaryGetValueIfPresentWithType(d.get(), "s", nullptr, kTypeAny));
}

TEST(StringTests, EqualExactlyOrWithoutRegardToCase) {
  auto t = Value::makeString("True");
  auto lower = Value::makeString("true");
  auto number = Value::makeInteger(1);
  EXPECT_TRUE(CFStringEqualTo(lower.get(), t.get(), 0));
  EXPECT_FALSE(CFStringEqualTo(lower.get(), t.get(), 1));
  EXPECT_TRUE(CFStringEqualTo(t.get(), t.get(), 1));
  EXPECT_FALSE(CFStringEqualTo(t.get(), nullptr, 0));
  // Even the same object is not equal to itself when it is not a string.
  EXPECT_FALSE(CFStringEqualTo(number.get(), number.get(), 0));
  // The first argument is spelled as an optional to select the overload for texts; the plain
  // string beside it converts.
  EXPECT_TRUE(CFStringEqualTo(std::optional<std::string>("ÄRGER"), std::string("ärger"), 0));
  // Needs full case folding: "ß" becomes "ss", so texts of six and seven letters match.
  EXPECT_TRUE(CFStringEqualTo(std::optional<std::string>("Straße"), std::string("STRASSE"), 0));
  EXPECT_FALSE(CFStringEqualTo(std::nullopt, std::nullopt, 1));
  EXPECT_FALSE(CFStringEqualTo(std::optional<std::string>("a"), std::nullopt, 0));
}

TEST(StringTests, EmptyValidAndNumbers) {
  auto empty = Value::makeString("");
  auto text = Value::makeString("x");
  EXPECT_TRUE(CFStringIsEmpty(static_cast<const Value*>(nullptr)));
  EXPECT_TRUE(CFStringIsEmpty(empty.get()));
  EXPECT_FALSE(CFStringIsEmpty(text.get()));
  EXPECT_TRUE(CFStringIsEmpty(std::optional<std::string>()));
  EXPECT_FALSE(CFStringIsEmpty(std::optional<std::string>("x")));
  EXPECT_TRUE(CFTypeIsValid(text.get(), Value::Kind::String));
  EXPECT_FALSE(CFTypeIsValid(text.get(), Value::Kind::Dictionary));
  EXPECT_FALSE(CFTypeIsValid(nullptr, Value::Kind::String));
  EXPECT_EQ(CFStringCreateWithIntValue(-42), "-42");
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"123", 123}, {"-45x", -45}, {"7-8", 7}, {"--1", 0}, {"", 0}, {nullptr, 0}};
  // A null char pointer must not be streamed, hence the substitute word in the failure message.
  for (const auto& c : cases) EXPECT_EQ(str2num(c.text), c.value) << (c.text ? c.text : "null");
}

TEST(PropertyLists, ReadFromAPathImmutableOrMutable) {
  testsupport::TempDir dir;
  auto d = Value::makeDictionary();
  d->set("k", Value::makeString("v"));
  // A failed write ends the test here, since the reads below would have no file to work on.
  ASSERT_TRUE(
      platform::plist::writeFile(dir.file("a.plist"), *d, platform::plist::Format::Xml, 0644));
  ValueRef fixed = MyPListCreateDictionaryFromPath(dir.file("a.plist").c_str());
  ASSERT_TRUE(fixed);
  EXPECT_EQ(fixed->get("k")->text(), "v");
  EXPECT_FALSE(fixed->isMutable());
  ValueRef changeable = MyPListCreateDictionaryMutableFromPath(dir.file("a.plist").c_str());
  ASSERT_TRUE(changeable);
  // set reports success, which shows that the second reading of the same file really accepts
  // changes.
  EXPECT_TRUE(changeable->set("k2", Value::makeString("w")));
  EXPECT_EQ(MyPListCreateFromPathString(nullptr, 0), nullptr);
  EXPECT_EQ(MyPListCreateFromPathString(dir.file("missing").c_str(), 0), nullptr);
}

TEST(SystemVersion, BinaryCodedOnDarwinAndNoneElsewhere) {
  using platform::system::OSVersion;
  // The table covers a plain version, both capped digits and a foreign system: in 10.4.11 the 11
  // becomes 9, giving 0x1049, and in 10.10.0 the minor 10 becomes 9, giving 0x1090. The Linux row
  // gives 0 because its name is not Darwin.
  struct Case {
    OSVersion os;
    uint32_t value;
  } cases[] = {{{"Darwin", 10, 6, 8}, 0x1068u},
               {{"Darwin", 10, 4, 11}, 0x1049u},
               {{"Darwin", 10, 10, 0}, 0x1090u},
               {{"Linux", 6, 1, 0}, 0u}};
  for (const auto& c : cases) {
    platform::system::setOSVersionForTesting(c.os);
    EXPECT_EQ(GetSystemVersion(), c.value) << c.os.systemName << c.os.minor;
  }
  // The replaced version is held outside this test, so the last table row is withdrawn before the
  // test ends.
  platform::system::setOSVersionForTesting(std::nullopt);
  EXPECT_EQ(GetSystemVersion(), 0u);
}

}  // namespace
