// The character filters by class, the filtered copy of a text (units kept
// in order, surrogates only for every character, the empty text when none
// is left), the step over UTF-16 units and form C.
#include <gtest/gtest.h>

#include <string>

#include "KeyFilters.h"

namespace {

using namespace panelib;

TEST(KeyFilters, EachClassTakesItsCharacters) {
  struct Case {
    bool (*filter)(uint32_t);
    const char* name;
    std::u32string allowed;
    std::u32string refused;
  } cases[] = {
      {NumericKeyFilter, "digits", U"0123456789", U"a/:\u0660 "},
      {AlphaNumericKeyFilter, "letters and digits", U"09AZaz", U"@[`{ \u00F6\u00C4-"},
      {AsciiKeyFilter, "printable ASCII", U" !#*,~09Az", U"\"+\x1F\x7F\u00E9"},
      {WideCharKeyFilter, "every character", U"a\"+\u00F6\u6F22\U0001F600", U""},
      {SpecialKeyFilter, "control keys", U"\x03\x08\x09\x0D\x10\x1B\x1F\x7F", U"a\x01\x0A\x20"},
  };
  for (const Case& c : cases) {
    for (char32_t ch : c.allowed) EXPECT_TRUE(c.filter(ch)) << c.name << " " << uint32_t(ch);
    for (char32_t ch : c.refused) EXPECT_FALSE(c.filter(ch)) << c.name << " " << uint32_t(ch);
  }
}

TEST(KeyFilters, ThreeKeysOfTheAccountingTable) {
  // Both names take letters and digits; a key of no row takes everything.
  for (const char* key :
       {"xq.veldora.printers.T9.userName", "xq.veldora.printers.T9.sectionName"}) {
    EXPECT_TRUE(FilterEditTextInputKey(key, 'q'));
    EXPECT_FALSE(FilterEditTextInputKey(key, ' '));
    EXPECT_FALSE(FilterEditTextInputKey(key, 0xF6));
  }
  EXPECT_TRUE(FilterEditTextInputKey("JRUSERNAME", 0xF6));
  EXPECT_TRUE(FilterEditTextInputKey(nullptr, ' '));
}

TEST(KeyFilters, TheCharacterAtAnIndex) {
  const std::u16string units = u"a\U0001F600b\xD800";
  size_t next = 0;
  EXPECT_EQ(UCFindComposedCharAtIndex(units.data(), units.size(), 0, &next), U'a');
  EXPECT_EQ(next, 1u);
  EXPECT_EQ(UCFindComposedCharAtIndex(units.data(), units.size(), 1, &next), 0x1F600u);
  EXPECT_EQ(next, 2u);
  // The low half, read with the unit after it: also U+10000 or above.
  EXPECT_GE(UCFindComposedCharAtIndex(units.data(), units.size(), 2, &next), 0x10000u);
  // A surrogate at the end stands for itself.
  EXPECT_EQ(UCFindComposedCharAtIndex(units.data(), units.size(), 4, &next), 0xD800u);
  EXPECT_EQ(UCFindComposedCharAtIndex(units.data(), units.size(), 5, &next), 0u);
  EXPECT_EQ(UCFindComposedCharAtIndex(nullptr, 0, 0, &next), 0u);
}

TEST(KeyFilters, TheFilteredCopyOfATextKeepsTheUnitsThatPass) {
  struct Case {
    const char* key;
    std::u16string text;
    std::u16string kept;
  } cases[] = {
      {"xq.veldora.printers.T9.userName", u"J\u00F6rg", u"Jrg"},
      {"xq.veldora.printers.T9.userName", u"a b-c", u"abc"},
      {"xq.veldora.printers.T9.userName", u"x\U0001F600y", u"xy"},
      {"other", u"x\U0001F600y", u"x\U0001F600y"},
      // Every character refused: the empty text, not the text itself.
      {"xq.veldora.printers.T9.userName", u"\u00F6\u00E4", u""},
      {"xq.veldora.printers.T9.sectionName", u"", u""},
  };
  for (const Case& c : cases) {
    std::optional<std::u16string> kept = CheckUniCharString(c.text.data(), c.text.size(), c.key);
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, c.kept);
  }
  EXPECT_FALSE(CheckUniCharString(nullptr, 3, "other"));
}

TEST(KeyFilters, FormC) {
  EXPECT_EQ(stringConvertNormalize(std::string("e\xCC\x81")), std::string("\xC3\xA9"));
  EXPECT_EQ(stringConvertNormalize(std::string("Sales7")), std::string("Sales7"));
  EXPECT_EQ(stringConvertNormalize(std::string()), std::string());
  EXPECT_FALSE(stringConvertNormalize(std::nullopt));
  EXPECT_FALSE(stringConvertNormalize(std::string("\xFF")));
}

}  // namespace
