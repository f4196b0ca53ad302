// The option store: escape passes, case of names, UTF-8 and MacRoman
// values and the feature switches of the print dialog.
#include <gtest/gtest.h>

#include "ArgumentStore.h"

namespace psfinisher {
namespace {

std::string storedValue(const std::string& options, const std::string& name = "v") {
  argumentStore store;
  store.initWithOptionString(options);
  return store.getValue(name).value_or("<absent>");
}

struct EscapeCase {
  const char* value;
  const char* stored;
};

const EscapeCase kEscapeCases[] = {
    {"<2C>", ","},   // exactly four characters
    {"<2C", "<2C"},  // three characters are kept as they come
    {"<3C", "<3C"},       {"a<20>b", "a b"},
    {"<27>x<27>", "'x'"}, {"<3D><3d>", "=="},  // lower-case hexadecimal counts
    {"<3c>", "<"},        {"<3e><2c>", ">,"},
    {"<3C>20>", "<20>"},  // the blank pass ran before "<" was made
    {"<3C>3E>", ">"},     // ... but the ">" pass comes after it
    {"<3C>3C>", "<3C>"},  // one sweep: produced text is not scanned again
    {"<20><20>", "  "},   {"plain", "plain"},
    {"<41>", "<41>"},  // not one of the escapes
};

TEST(ArgumentStore, UndoesEscapesOfValuesWithFourOrMoreCharacters) {
  for (const auto& c : kEscapeCases) {
    EXPECT_EQ(storedValue(std::string("v=") + c.value), c.stored) << "value " << c.value;
  }
}

TEST(ArgumentStore, CountsValueLengthInMacRomanCharacters) {
  // Three characters, four bytes once in UTF-8: still too short for an escape.
  EXPECT_EQ(storedValue("v=\x8A<2"), "\xC3\xA4<2");
  EXPECT_EQ(storedValue("v=\x8A<20>"), "\xC3\xA4 ");
}

TEST(ArgumentStore, DecodesNamesAndValuesFromMacRoman) {
  // 0x8A is a with diaeresis, 0xA5 the bullet, 0xDB the euro sign in MacRoman.
  EXPECT_EQ(storedValue("v=\x8A\xA5\xDB"), "\xC3\xA4\xE2\x80\xA2\xE2\x82\xAC");
  EXPECT_EQ(storedValue("n\x8A=1", "n\xC3\xA4"), "1");
}

TEST(ArgumentStore, TakesAValueThatIsUtf8AsAWholeAsUtf8) {
  struct Case {
    const char* value;
    const char* stored;
  } cases[] = {
      {"J\xC3\xB6rg", "J\xC3\xB6rg"},
      {"\xE2\x82\xAC\xF0\x9F\x96\xA8", "\xE2\x82\xAC\xF0\x9F\x96\xA8"},
      // Five characters, so the escapes are undone.
      {"\xC3\xB6<20>x", "\xC3\xB6 x"},
      // Not UTF-8 as a whole: every byte is a MacRoman character.
      {"J\xC3\xB6rg\x8A", "J\xE2\x88\x9A\xE2\x88\x82rg\xC3\xA4"},
      {"ab\xC3", "ab\xE2\x88\x9A"},                              // cut sequence
      {"\xC0\xAF", "\xC2\xBF\xC3\x98"},                          // overlong
      {"\xED\xA0\x80", "\xC3\x8C\xE2\x80\xA0\xC3\x84"},          // surrogate
      {"\xF4\x90\x80\x80", "\xC3\x99\xC3\xAA\xC3\x84\xC3\x84"},  // beyond U+10FFFF
  };
  for (const Case& c : cases) {
    EXPECT_EQ(storedValue(std::string("v=") + c.value), c.stored) << c.value;
  }
}

TEST(ArgumentStore, NeverUnescapesNames) {
  EXPECT_EQ(storedValue("a<20>b=xyzw", "a<20>b"), "xyzw");
  EXPECT_EQ(storedValue("a<20>b=xyzw", "a b"), "<absent>");
}

TEST(ArgumentStore, EmptyOptionStringGivesEmptyStore) {
  argumentStore store;
  store.initWithOptionString("");
  EXPECT_EQ(store.count(), 0u);
  EXPECT_TRUE(store.keyEnumerator().empty());
}

TEST(ArgumentStore, LooksNamesUpWithCase) {
  argumentStore store;
  store.initWithOptionString("PrintTo=JRConf");
  EXPECT_EQ(store.getValue("PrintTo"), std::string("JRConf"));
  EXPECT_FALSE(store.getValue("printto"));
  EXPECT_FALSE(store.getValue("PRINTTO"));
}

TEST(ArgumentStore, KeepsTheParsersMergeOfNamesDifferingInCase) {
  argumentStore store;
  store.initWithOptionString("Foo=1 foo=2");
  EXPECT_EQ(store.count(), 1u);
  EXPECT_EQ(store.getValue("Foo"), std::string("2"));
}

TEST(ArgumentStore, AddOptionReplacesAnEarlierValue) {
  argumentStore store;
  store.initWithOptionString("number-up=2 PrintTo=JRConf");
  store.addOption("number-up", "4");
  store.addOption("PAGE_COUNT", "12");
  EXPECT_EQ(store.count(), 3u);
  EXPECT_EQ(store.getValue("number-up"), std::string("4"));
  EXPECT_EQ(store.getValue("PAGE_COUNT"), std::string("12"));
}

TEST(ArgumentStore, FalseSwitchesAFeatureOff) {
  struct Case {
    const char* options;
    bool on;
  } cases[] = {
      {"", false},
      {"manualduplex=False", false},
      {"manualduplex=false", false},
      {"manualduplex=FALSE", false},
      {"nomanualduplex", false},  // CUPS makes this manualduplex=false
      {"manualduplex", true},     // ... and this manualduplex=true
      {"manualduplex=True", true},
      {"manualduplex=0", true},
      {"manualduplex=", true},
      {"Manualduplex=True", false},  // another name
  };
  for (const auto& c : cases) {
    argumentStore store;
    store.initWithOptionString(c.options);
    EXPECT_EQ(store.isSwitchedOn("manualduplex"), c.on) << c.options;
  }
}

}  // namespace
}  // namespace psfinisher
