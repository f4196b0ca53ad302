// Decoding PPD bytes by their *LanguageEncoding, as libcups reads texts.
#include <gtest/gtest.h>

#include "PPDTextDecoding.h"

namespace panesuite {
namespace {

// Whole PPD texts go through decodePPDBytes and the UTF-8 result is compared byte for byte; the
// two helpers, isTranslationLine and iconvNameForLanguageEncoding, are also checked on their own.
// The decoding tests are mostly tables of input and expected text. Non-ASCII bytes are written as
// hex escapes, so the encoding of the source file plays no part. The constant here is U+FFFD in
// UTF-8, what a byte that cannot be decoded turns into.
const std::string kFFFD = "\xEF\xBF\xBD";

struct DecodeCase {
  const char* name;
  // Built from a literal, so it would end at the first zero byte; a row with such a byte needs an
  // explicit length.
  std::string bytes;
  std::string text;
};

TEST(PPDTextDecodingTest, DecodesByTheNamedEncoding) {
  // A hex escape swallows every hex digit after it, so a byte may not be followed directly by a
  // letter from a to f; "\xE9t" is fine. The ISOLatin5 row settles which standard is meant: D0 is
  // U+0430 in ISO 8859-5, hence D0 B0, while ISO 8859-9 would give U+011E. The last row shows that
  // a name works only from its own line onwards.
  const DecodeCase cases[] = {
      {"no encoding is Latin-1", "*A b/\xE9t\xE9: \"\"", "*A b/\xC3\xA9t\xC3\xA9: \"\""},
      {"ISOLatin1 in any case", "*LanguageEncoding: isolatin1\n*A b/\xE9: \"\"",
       "*LanguageEncoding: isolatin1\n*A b/\xC3\xA9: \"\""},
      {"ISOLatin2", "*LanguageEncoding: ISOLatin2\n*A b/\xB1",
       "*LanguageEncoding: ISOLatin2\n*A b/\xC4\x85"},
      {"ISOLatin5 is ISO 8859-5", "*LanguageEncoding: ISOLatin5\n*A b/\xD0",
       "*LanguageEncoding: ISOLatin5\n*A b/\xD0\xB0"},
      {"JIS83-RKSJ", "*LanguageEncoding: JIS83-RKSJ\n*A b/\x83\x65\x83\x58\x83\x67",
       "*LanguageEncoding: JIS83-RKSJ\n*A b/\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88"},
      {"MacStandard", "*LanguageEncoding: MacStandard\n*A b/\x8E",
       "*LanguageEncoding: MacStandard\n*A b/\xC3\xA9"},
      {"WindowsANSI", "*LanguageEncoding: WindowsANSI\n*A b/\x80",
       "*LanguageEncoding: WindowsANSI\n*A b/\xE2\x82\xAC"},
      {"UTF-8", "*LanguageEncoding: UTF-8\n*A b/\xC3\xA9",
       "*LanguageEncoding: UTF-8\n*A b/\xC3\xA9"},
      {"an unknown name is UTF-8", "*LanguageEncoding: Klingon\n*A b/\xC3\xA9",
       "*LanguageEncoding: Klingon\n*A b/\xC3\xA9"},
      {"a quoted name", "*LanguageEncoding: \"MacStandard\"\n*A b/\x8E",
       "*LanguageEncoding: \"MacStandard\"\n*A b/\xC3\xA9"},
      {"lines before the name are Latin-1", "*A b/\xE9\n*LanguageEncoding: UTF-8\n*A c/\xC3\xA9",
       "*A b/\xC3\xA9\n*LanguageEncoding: UTF-8\n*A c/\xC3\xA9"},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(c.text, decodePPDBytes(c.bytes)) << c.name;
  }
}

TEST(PPDTextDecodingTest, AnUndecodableByteBecomesAReplacementAndTheRestStays) {
  // The line end after a cut sequence must survive. In the second row C3 waits for a continuation
  // byte and meets LF: only C3 is replaced, LF stays, and the next statement is still found. The
  // Shift_JIS lead byte 83 behaves the same way.
  const DecodeCase cases[] = {
      {"invalid UTF-8", "*LanguageEncoding: UTF-8\n*A b/x\xFFy\n*C d/e",
       "*LanguageEncoding: UTF-8\n*A b/x" + kFFFD + "y\n*C d/e"},
      {"a cut UTF-8 sequence", "*LanguageEncoding: UTF-8\n*A b/\xC3\n*C d/e",
       "*LanguageEncoding: UTF-8\n*A b/" + kFFFD + "\n*C d/e"},
      {"a byte Windows-1252 leaves out", "*LanguageEncoding: WindowsANSI\n*A b/\x81z",
       "*LanguageEncoding: WindowsANSI\n*A b/" + kFFFD + "z"},
      {"a Shift_JIS lead byte at the line end", "*LanguageEncoding: JIS83-RKSJ\n*A b/\x83\n*C d/e",
       "*LanguageEncoding: JIS83-RKSJ\n*A b/" + kFFFD + "\n*C d/e"},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(c.text, decodePPDBytes(c.bytes)) << c.name;
  }
}

TEST(PPDTextDecodingTest, TranslationLinesAreAlwaysUtf8) {
  // Bytes C3 A9 on a main line under ISO 8859-1 are two characters, so each grows to two bytes: C3
  // 83 C2 A9. In the last row the second line has no "*fr." of its own but belongs to the value
  // opened above it; after the closing quote E9 is Latin-1 again.
  const DecodeCase cases[] = {
      {"under ISOLatin1", "*LanguageEncoding: ISOLatin1\n*fr.Translation A/\xC3\xA9t\xC3\xA9: \"\"",
       "*LanguageEncoding: ISOLatin1\n*fr.Translation A/\xC3\xA9t\xC3\xA9: \"\""},
      {"ll_CC", "*LanguageEncoding: ISOLatin1\n*zh_TW.A b/\xE4\xB8\xAD: \"\"",
       "*LanguageEncoding: ISOLatin1\n*zh_TW.A b/\xE4\xB8\xAD: \"\""},
      {"invalid UTF-8 in a translation", "*fr.A b/\xE9: \"\"", "*fr.A b/" + kFFFD + ": \"\""},
      {"a main line under ISOLatin1 is Latin-1", "*LanguageEncoding: ISOLatin1\n*A b/\xC3\xA9",
       "*LanguageEncoding: ISOLatin1\n*A b/\xC3\x83\xC2\xA9"},
      {"a translation's quoted value goes on in UTF-8", "*fr.A b/c: \"one\n\xC3\xA9\"\n*B c/\xE9",
       "*fr.A b/c: \"one\n\xC3\xA9\"\n*B c/\xC3\xA9"},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(c.text, decodePPDBytes(c.bytes)) << c.name;
  }
}

// Had the line inside the quoted value counted, C3 A9 would pass unchanged; C3 83 C2 A9 shows that
// ISO 8859-1 is still in force.
TEST(PPDTextDecodingTest, OnlyAStatementNamesTheEncoding) {
  // Inside a quoted value, and after a comment's lone quote, the line is no
  // statement of its own.
  EXPECT_EQ("*A: \"x\n*LanguageEncoding: UTF-8\"\n*B c/\xC3\x83\xC2\xA9",
            decodePPDBytes("*A: \"x\n*LanguageEncoding: UTF-8\"\n*B c/\xC3\xA9"));
  // The quote on a "*%" line opens no value, so the next line does name the encoding: 8E is read
  // as Mac Roman and gives C3 A9. As ISO 8859-1 it would give C2 8E.
  EXPECT_EQ("*% it's \"quoted\n*LanguageEncoding: MacStandard\n*B c/\xC3\xA9",
            decodePPDBytes("*% it's \"quoted\n*LanguageEncoding: MacStandard\n*B c/\x8E"));
}

TEST(PPDTextDecodingTest, LineEndsStayAsTheyAre) {
  // One text with all three line ends; the E9 after each shows that decoding goes on past a lone
  // CR too.
  const std::string bytes = "*A b/\xE9\r\n*C d/\xE9\r*E f/\xE9\n";
  EXPECT_EQ("*A b/\xC3\xA9\r\n*C d/\xC3\xA9\r*E f/\xC3\xA9\n", decodePPDBytes(bytes));
}

TEST(PPDTextDecodingTest, RecognisesTranslationKeywords) {
  const std::pair<const char*, bool> cases[] = {
      {"*fr.Translation A/B: \"\"", true},
      {"*zh_CN.A b/c", true},
      {"*de.A", true},
      {"*fra.A", false},
      {"*Fr.A", false},
      {"*zh_cn.A", false},
      {"*cupsFilter: x", false},
      {"fr.A", false},
      {"*fr", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.second, isTranslationLine(c.first)) << c.first;
}

TEST(PPDTextDecodingTest, MapsEncodingNamesAsLibcupsDoes) {
  // The function returns a C string, so the characters are compared with STREQ; EXPECT_EQ would
  // compare pointers.
  EXPECT_STREQ("ISO-8859-1", iconvNameForLanguageEncoding("ISOLATIN1"));
  EXPECT_STREQ("SHIFT_JIS", iconvNameForLanguageEncoding("jis83-rksj"));
  EXPECT_STREQ("UTF-8", iconvNameForLanguageEncoding(""));
  // The whole name has to match: a listed name with one more character falls back to UTF-8.
  EXPECT_STREQ("UTF-8", iconvNameForLanguageEncoding("ISOLatin1x"));
}

}  // namespace
}  // namespace panesuite
