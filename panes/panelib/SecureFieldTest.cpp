// The secure-print bundle's password field as the user types and pastes:
// four digits and nothing else, a longer paste refused whole; and the
// bundle's check that the password field is a secure one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PaneTable.h"
#include "PanelibTestSupport.h"
#include "VDTextField.h"

namespace {

using namespace panelib;

constexpr const char* kSecureKey = "xq.veldora.printers.T9.secureKey";

TEST(PasswordField, TakesFourDigits) {
  panelibtest::expectEdits<VDSecureTextField>(
      kSecureKey,
      {
          {"a letter is refused", "", {"a"}, ""},
          {"a letter after digits is refused", "12", {"a"}, "12"},
          {"three digits with a letter among them", "", {"1a23"}, "123"},
          {"four digits typed", "", {"4", "7", "1", "1"}, "4711"},
          {"a fifth digit is refused", "4711", {"5"}, "4711"},
          {"a paste of five digits is refused whole", "", {"12345"}, ""},
          {"a paste of five digits is refused whole, the old text stays", "12", {"34567"}, "12"},
          {"full-width digits are no digits", "", {"\xEF\xBC\x91"}, ""},
      });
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
