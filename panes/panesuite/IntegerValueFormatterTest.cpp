// The PIN field's formatter on a secure text field as the user types and
// pastes: at most four characters, digits "0" to "9" only.
#include <gtest/gtest.h>

#include <vector>

#include "IntegerValueFormatter.h"

namespace panesuite {
namespace {

using platform::widgets::Range;

// Runs the formatter inside a real secure text field, so that the verdict on an edit and its
// effect on the field are checked together. Each row gets a fresh field, and a refused edit must
// leave the text as it was. The second test calls the conversions between text and object value
// directly.
struct Edit {
  std::string text;  // replaces the selection in one change
  bool accepted;
};

struct Case {
  const char* what;
  std::string before;
  Range selection;  // of the first edit; later ones follow the caret
  std::vector<Edit> edits;
  std::string after;
};

TEST(IntegerValueFormatter, TakesFourDigitsZeroToNineAndNothingElse) {
  // A selection is a start and a length: {1, 2} in "1234" covers "23", so typing "0" gives "104",
  // and {2, 1} in "123" covers the "3" that the empty edit deletes.
  const Case cases[] = {
      {"four typed digits",
       "",
       {0, 0},
       {{"1", true}, {"2", true}, {"3", true}, {"4", true}},
       "1234"},
      {"a fifth digit", "1234", {4, 0}, {{"5", false}}, "1234"},
      {"a letter", "12", {2, 0}, {{"a", false}}, "12"},
      {"two digits pasted into an empty field", "", {0, 0}, {{"42", true}}, "42"},
      {"an Arabic-Indic three", "", {0, 0}, {{"\xD9\xA3", false}}, ""},
      {"an Arabic-Indic three after digits", "12", {2, 0}, {{"\xD9\xA3", false}}, "12"},
      {"a full-width one", "", {0, 0}, {{"\xEF\xBC\x91", false}}, ""},
      {"a superscript two", "", {0, 0}, {{"\xC2\xB2", false}}, ""},
      {"a minus sign", "", {0, 0}, {{"-", false}}, ""},
      {"a blank", "1", {1, 0}, {{" ", false}}, "1"},
      {"a paste with a letter inside", "", {0, 0}, {{"1a2", false}}, ""},
      {"a paste of five digits", "", {0, 0}, {{"12345", false}}, ""},
      {"a digit over the whole text", "1234", {0, 4}, {{"9", true}}, "9"},
      {"a digit over part of the text", "1234", {1, 2}, {{"0", true}}, "104"},
      {"a deletion", "123", {2, 1}, {{"", true}}, "12"},
      {"a digit in front", "234", {0, 0}, {{"1", true}}, "1234"},
  };
  for (const Case& c : cases) {
    platform::widgets::SecureTextField field;
    field.setStringValue(c.before);
    field.setFormatter(std::make_unique<IntegerValueFormatter>());
    // Must come before the selection is set, as the editor used there belongs to the editing
    // session.
    ASSERT_TRUE(field.beginEditing());
    field.currentEditor()->setSelectedRange(c.selection);
    for (const Edit& e : c.edits) {
      EXPECT_EQ(e.accepted, field.replaceSelection(e.text)) << c.what << ": " << e.text;
    }
    EXPECT_EQ(c.after, field.stringValue()) << c.what;
  }
}

TEST(IntegerValueFormatter, ObjectValuesAreTheTextsThemselves) {
  IntegerValueFormatter f;
  // A PIN has to stay text: "0815" as an integer would be 815 and lose its leading zero, so an
  // integer value gives no string.
  EXPECT_EQ("0815", f.stringForObjectValue(platform::values::Value::makeString("0815")));
  EXPECT_FALSE(f.stringForObjectValue(platform::values::Value::makeInteger(815)));
  EXPECT_FALSE(f.stringForObjectValue(nullptr));
  platform::values::ValueRef object;
  EXPECT_TRUE(f.getObjectValue(&object, "0815", nullptr));
  ASSERT_TRUE(object && object->isString());
  EXPECT_EQ("0815", object->text());
}

}  // namespace
}  // namespace panesuite
