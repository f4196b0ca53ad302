// Strings tables in UTF-8 and UTF-16 with comments and escapes.
#include <gtest/gtest.h>

#include "bundle/StringsTable.h"

namespace platform {
namespace bundle {
namespace {

// Checks parseStringsTable on small tables held in the source: the entry forms and escapes, both
// UTF-16 byte orders, and text that breaks off or is malformed. Each test parses into its own map
// and looks at the result or at the returned flag.
TEST(StringsTable, ReadsEntriesCommentsAndEscapes) {
  std::map<std::string, std::string> t;
  ASSERT_TRUE(
      parseStringsTable("/* head */\n\"PDETitle\" = \"Job Accounting\";\n"
                        "// line comment\n\"Q\" = \"a \\\"b\\\" \\\\ \\n \\U00e9\";\n"
                        "Bare = \"x\"; \"Same\";",
                        &t));
  EXPECT_EQ(t["PDETitle"], "Job Accounting");
  EXPECT_EQ(t["Q"], "a \"b\" \\ \n \xC3\xA9");
  EXPECT_EQ(t["Bare"], "x");
  EXPECT_EQ(t["Same"], "Same");
}

TEST(StringsTable, ReadsUtf16InEitherByteOrder) {
  std::string le = "\xFF\xFE";
  std::string be = "\xFE\xFF";
  for (char c : std::string("\"K\" = \"v\";")) {
    // The zero byte is appended as a character, since a string literal would end at it.
    le += c, le += '\0';
    be += '\0', be += c;
  }
  std::map<std::string, std::string> a, b;
  ASSERT_TRUE(parseStringsTable(le, &a));
  ASSERT_TRUE(parseStringsTable(be, &b));
  EXPECT_EQ(a["K"], "v");
  EXPECT_EQ(b["K"], "v");
}

TEST(StringsTable, RefusesMalformedText) {
  std::map<std::string, std::string> t;
  EXPECT_FALSE(parseStringsTable("\"K\" = \"v\"", &t));
  EXPECT_FALSE(parseStringsTable("\"K\" = \"v", &t));
  EXPECT_FALSE(parseStringsTable("/* open", &t));
  // The closing quote comes where the third hex digit is due.
  EXPECT_FALSE(parseStringsTable("\"A\" = \"\\U12\";", &t));
  // No text at all is a valid table without entries.
  EXPECT_TRUE(parseStringsTable("", &t));
}

}  // namespace
}  // namespace bundle
}  // namespace platform
