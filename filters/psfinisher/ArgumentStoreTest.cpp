// The option store: escape passes, case of names, MacRoman values and the
// feature switches of the print dialog.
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
