// The secure-print bundle's password field as the user types and pastes:
// four digits and nothing else, a longer paste refused whole; and the
// bundle's check that the password field is a secure one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PaneTable.h"
#include "VDTextField.h"

namespace {

using namespace panelib;

constexpr const char* kSecureKey = "xq.veldora.printers.T9.secureKey";

TEST(PasswordField, TakesFourDigits) {
  struct Case {
    const char* what;
    std::string start;
    std::vector<std::string> pieces;
    std::string text;
  } cases[] = {
      {"a letter is refused", "", {"a"}, ""},
      {"a letter after digits is refused", "12", {"a"}, "12"},
      {"three digits with a letter among them", "", {"1a23"}, "123"},
      {"four digits typed", "", {"4", "7", "1", "1"}, "4711"},
      {"a fifth digit is refused", "4711", {"5"}, "4711"},
      {"a paste of five digits is refused whole", "", {"12345"}, ""},
      {"a paste of five digits is refused whole, the old text stays", "12", {"34567"}, "12"},
      {"full-width digits are no digits", "", {"\xEF\xBC\x91"}, ""},
  };
  for (const Case& c : cases) {
    VDSecureTextField field;
    PaneTable table = {{&field, kRowEditText, kSecureKey, "SecurePass", std::nullopt, false}, {}};
    VDTextFieldSetup(&table);
    field.setStringValue(c.start);
    ASSERT_TRUE(field.beginEditing());
    for (const std::string& piece : c.pieces) field.replaceSelection(piece);
    EXPECT_EQ(field.stringValue(), c.text) << c.what;
    EXPECT_EQ(table[0].value.value_or(c.start), c.text) << c.what;
    EXPECT_EQ(field.currentEditor()->selectedRange().location, c.text.size()) << c.what;
    field.endEditing();
  }
}

TEST(PasswordField, APasswordKeyInAFieldThatIsNotSecureIsHidden) {
  VDTextField plain;
  VDSecureTextField secure;
  PaneTable table = {{&plain, kRowEditText, kSecureKey, "SecurePass", std::nullopt, false}, {}};
  VDTextFieldClassCheck(&table);
  EXPECT_TRUE(plain.isHidden());
  table[0].control = &secure;
  VDTextFieldClassCheck(&table);
  EXPECT_FALSE(secure.isHidden());
}

}  // namespace
