// The option string of the print settings: which entries are sent and how,
// and hostile values that cupsParseOptions must give back unchanged.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include "pdehost/OptionString.h"
#include "pdehost/SecretKeys.h"

namespace platform {
namespace pdehost {
namespace {

using values::Value;

// Checks the path from a settings dictionary to a CUPS option string, and the masking of secret
// values. The first test compares the exact text, the second lets libcups parse the text and
// compares each value with its source, and the third covers key matching and mask length. Each
// test builds its own data, so their order does not matter.
TEST(OptionString, SendsTopLevelScalarsOnly) {
  auto settings = Value::makeDictionary();
  settings->set("VDTolvern", Value::makeString("True"));
  settings->set("com.apple.print.PrintSettings.PMCopies..n.", Value::makeInteger(2));
  settings->set("Scale", Value::makeReal(0.1));
  settings->set("On", Value::makeBoolean(true));
  settings->set("Off", Value::makeBoolean(false));
  settings->set("T9", Value::makeDictionary());
  settings->set("List", Value::makeArray());
  settings->set("Bytes", Value::makeData("x"));
  settings->set("bad key", Value::makeString("x"));
  // Capitals sort before small letters, which puts the "com.apple" key last. "bad key" is left out
  // for its blank, the containers and data for their kind.
  EXPECT_EQ(cupsOptionString(*settings),
            "Off=false On=true Scale=0.1 VDTolvern=True "
            "com.apple.print.PrintSettings.PMCopies..n.=2");
}

TEST(OptionString, HostileValuesRoundTripThroughCupsParseOptions) {
  const char* values[] = {
      "two words",
      "tab\there",
      "line\nfeed",
      "cr\rlf\n",
      "\"dq\"",
      "'sq'",
      "back\\slash",
      "\\",
      "{",
      "{a=b c=d}",
      "{nested {x}}",
      "}",
      "a,b,c",
      "=lead",
      "trail ",
      " lead",
      "",
      "J\xC3\xB6rg",
      "%s%n",
      "a=b",
      "\\\"\\'",
      "x\\",
      "\xE6\xBC\xA2\xE5\xAD\x97 ",
  };
  auto settings = Value::makeDictionary();
  for (size_t i = 0; i < sizeof values / sizeof values[0]; ++i) {
    // Starting at 100 keeps every key three digits wide, so key order matches array order.
    settings->set("K" + std::to_string(100 + i), Value::makeString(values[i]));
  }
  std::string text = cupsOptionString(*settings);
  cups_option_t* options = nullptr;
  int count = cupsParseOptions(text.c_str(), 0, &options);
  // A blank left unescaped would split a value into further options and raise this count.
  EXPECT_EQ(count, static_cast<int>(sizeof values / sizeof values[0]));
  for (size_t i = 0; i < sizeof values / sizeof values[0]; ++i) {
    std::string name = "K" + std::to_string(100 + i);
    const char* got = cupsGetOption(name.c_str(), count, options);
    // Stops here on a missing option, as building a std::string from null is undefined.
    ASSERT_TRUE(got) << name;
    EXPECT_EQ(std::string(got), values[i]) << name << " in " << text;
  }
  cupsFreeOptions(count, options);
}

TEST(SecretKeys, MaskTheKnownSecretsByTheirLastPart) {
  EXPECT_TRUE(isSecretKey("JRHOLDKEY"));
  EXPECT_TRUE(isSecretKey("T9/queue/xq.veldora.printers.T9.secureKey"));
  // As the filters read it: the name without regard to case.
  EXPECT_TRUE(isSecretKey("xq.veldora.printers.T9.SecureKey"));
  // The whole last part has to match, so one extra letter is enough to miss.
  EXPECT_FALSE(isSecretKey("xq.veldora.printers.T9.secureKeys"));
  EXPECT_FALSE(isSecretKey("VDTolvern"));
  // Four bytes but three UTF-16 units, hence three asterisks.
  EXPECT_EQ(maskedValue("47\xC3\xB6"), "***");
}

}  // namespace
}  // namespace pdehost
}  // namespace platform
