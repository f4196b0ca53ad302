// The accounting bundle's text fields as the user types and pastes: the
// class and the width of the key, form C before the width is measured, a
// change too wide undone whole, the caret kept inside the text, the row's
// value after every change; and their set-up over a pane table.
#include <gtest/gtest.h>

#include <string>

#include "PaneTable.h"
#include "PanelibTestSupport.h"
#include "VDTextField.h"
#include "values/Utf16.h"

namespace {

using namespace panelib;
using platform::widgets::Range;

constexpr const char* kUserName = "xq.veldora.printers.T9.userName";

template <class Field>
using Bound = panelibtest::BoundField<Field>;

TEST(VDTextField, TheUserNameTakesLettersAndDigitsUpTo63Columns) {
  panelibtest::expectEdits<VDTextField>(
      kUserName,
      {
          {"a paste drops what is no letter or digit", "", {"J\xC3\xB6rg 7!"}, "Jrg7"},
          {"typed one by one", "", {"J", "\xC3\xB6", "r", "g"}, "Jrg"},
          {"the 63rd letter is taken", std::string(62, 'a'), {"b"}, std::string(62, 'a') + "b"},
          {"the 64th letter is refused", std::string(63, 'a'), {"b"}, std::string(63, 'a')},
          {"a paste too wide is refused whole", "ab", {std::string(62, 'c')}, "ab"},
          {"a wide character counts two columns before it is dropped",
           std::string(62, 'a'),
           {"\xE6\xBC\xA2"},
           std::string(62, 'a')},
      });
}

TEST(VDTextField, FormCBeforeTheWidthIsMeasured) {
  // A key of no row takes every character; this field is one column wide.
  Bound<VDTextField> b("other");
  b.field.setMaxLength(1);
  b.edit({"e\xCC\x81"});
  EXPECT_EQ(b.field.stringValue(), "\xC3\xA9");
  EXPECT_EQ(b.caret(), 1u);
  // Without the composition the width would be 3: a second character is.
  b.field.replaceSelection("x");
  EXPECT_EQ(b.field.stringValue(), "\xC3\xA9");
}

TEST(VDTextField, TheCaretStaysInsideTheText) {
  // The program put text into the field that the key refuses; typing in
  // front of it drops it, and the caret's shift would reach below 0.
  Bound<VDTextField> b(kUserName);
  b.field.setStringValue("\xC3\xB6\xC3\xA4\xC3\xBC");
  b.edit({});
  b.field.currentEditor()->setSelectedRange(Range{0, 0});
  b.field.replaceSelection("x");
  EXPECT_EQ(b.field.stringValue(), "x");
  EXPECT_EQ(b.caret(), 0u);

  // Composition shortens the text: a refused change would put the caret
  // past the end of the old text.
  Bound<VDTextField> n("other");
  n.field.setMaxLength(1);
  n.edit(
      {"e\xCC\x81"
       "e\xCC\x81"});
  EXPECT_EQ(n.field.stringValue(), "");
  EXPECT_EQ(n.caret(), 0u);
}

TEST(VDTextField, ATextThatBeginsWithACharacterZeroIsFilteredAllTheSame) {
  Bound<VDTextField> b(kUserName);
  b.edit({std::string("\0a-b", 4)});
  EXPECT_EQ(b.field.stringValue(), "ab");
  // Past a character 0 the width does not count; the filtered text does.
  Bound<VDTextField> wide(kUserName);
  wide.edit({std::string(40, 'a') + std::string(1, '\0') + std::string(40, 'b')});
  EXPECT_EQ(wide.field.stringValue(), "");
  wide.edit({std::string(40, 'a') + std::string(1, '\0') + std::string(23, 'b')});
  EXPECT_EQ(wide.field.stringValue(), std::string(40, 'a') + std::string(23, 'b'));
}

TEST(VDTextField, AnEmptyTextIsNeitherMeasuredNorFiltered) {
  Bound<VDTextField> b(kUserName);
  b.field.setStringValue("alice");
  b.edit({});
  b.field.currentEditor()->setSelectedRange(Range{0, 5});
  b.field.replaceSelection("");
  EXPECT_EQ(b.field.stringValue(), "");
  EXPECT_EQ(b.table[0].value, std::optional<std::string>(""));
}

TEST(VDTextField, TheEndOfAnEditKeepsThePlainFieldsText) {
  Bound<VDTextField> b(kUserName);
  b.edit({"bob"});
  b.table[0].value = std::nullopt;
  b.field.setStringValue("carol");
  ASSERT_TRUE(b.field.endEditing());
  EXPECT_EQ(b.field.oldValue, "carol");
  EXPECT_EQ(b.table[0].value, std::optional<std::string>("carol"));

  Bound<VDSecureTextField> s(kUserName);
  s.edit({"bob"});
  s.table[0].value = std::nullopt;
  ASSERT_TRUE(s.field.endEditing());
  EXPECT_FALSE(s.table[0].value);
}

TEST(VDTextField, TheBeginningOfAnEditRemembersTheText) {
  Bound<VDTextField> b(kUserName);
  b.field.setStringValue("alice");
  b.edit({});
  EXPECT_EQ(b.field.oldValue, "alice");
  EXPECT_EQ(b.field.textObj(), b.field.currentEditor());
  b.field.endEditing();
  EXPECT_EQ(b.field.textObj(), nullptr);
}

TEST(VDTextField, AFieldBoundToNoRowTakesAnyText) {
  VDTextField field;
  ASSERT_TRUE(field.beginEditing());
  field.replaceSelection("\xE6\xBC\xA2 \"+x");
  EXPECT_EQ(field.stringValue(), "\xE6\xBC\xA2 \"+x");
}

TEST(VDTextFieldSetup, BindsEditRowsAndHidesAPasswordFieldThatIsNotSecure) {
  VDTextField name, plain;
  VDSecureTextField secure;
  platform::widgets::TextField label;
  PaneTable table = {
      {&name, kRowEditText, kUserName, "UserName", std::nullopt, false},
      {&label, kRowLabel, nullptr, "UserName", std::nullopt, true},
      {&plain, kRowEditText, "xq.veldora.printers.T9.sectionName", "SectionName", std::nullopt,
       false},
      {},
  };
  VDTextFieldSetup(&table);
  EXPECT_EQ(name.ctrlTable, &table[0]);
  EXPECT_EQ(name.maxLen, 63);
  EXPECT_EQ(plain.maxLen, 32);
  EXPECT_EQ(VDTextFieldBindingOf(&label), nullptr);
  VDTextFieldClassCheck(&table);
  EXPECT_FALSE(name.isHidden());  // no password key in this bundle's table
  VDTextFieldSetup(nullptr);
  VDTextFieldClassCheck(nullptr);
}

TEST(EditTextQueries, EmptyLengthAndZero) {
  platform::widgets::TextField f;
  EXPECT_TRUE(IsEmptyEditText(&f));
  f.setStringValue(
      "\xF0\x9F\x98\x80"
      "0");
  EXPECT_FALSE(IsEmptyEditText(&f));
  EXPECT_EQ(GetLengthEditText(&f), 3u);
  EXPECT_TRUE(IsZeroEditText(&f));
  f.setStringValue("12");
  EXPECT_FALSE(IsZeroEditText(&f));
  EXPECT_TRUE(IsEmptyEditText(nullptr));
  EXPECT_EQ(GetLengthEditText(nullptr), 0u);
}

}  // namespace
