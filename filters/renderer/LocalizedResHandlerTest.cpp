// Tests of renderer's localised texts: the language from the environment,
// where its strings file is found, and how the file's lines are read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>

#include "LocalizedResHandler.h"
#include "TestLocale.h"
#include "Utility.h"
#include "bundle/DirectoryBundle.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

// The tests go from the smallest piece outwards: the language code Utility derives from two
// environment values, single lines given to insertLocStringMap, whole files read by
// loadStringsFile, and the lookup initialize makes in a bundle folder. ScopedLocale sets the two
// values, so it must be built before the code that reads the language runs. The bundle tests
// replace the resource bundle held by Utility, which every caller shares, and TearDown takes it
// out again. The last test reads the strings files of the build instead of writing its own.
struct LangCase {
  const char* appleLang;  // null: unset
  const char* lang;
  std::string code;
  bool rightToLeft;
};

// The first value wins over LANG whenever it is set, even when empty. LANG is cut at "_" or ".",
// but the region still counts for Chinese: zh_TW gives zh-Hant, zh_CN gives zh-Hans, zh_HK plain
// zh. Only a bare "no" becomes "nb". Right to left is matched on the whole code, so "arabic" does
// not count as "ar".
TEST(LocaleLangTest, LanguageCodeFromTheEnvironment) {
  const LangCase cases[] = {
      {nullptr, "fr_FR.UTF-8", "fr", false},
      {nullptr, nullptr, "en", false},
      {nullptr, "zh_TW.UTF-8", "zh-Hant", false},
      {nullptr, "zh_CN", "zh-Hans", false},
      {nullptr, "zh_HK", "zh", false},
      {nullptr, "no", "nb", false},
      {nullptr, "no_NO.UTF-8", "no", false},
      {"", "fr_FR.UTF-8", "", false},
      {"he", "fr_FR.UTF-8", "he", true},
      {nullptr, "ar_EG.UTF-8", "ar", true},
      {nullptr, "he_IL.UTF-8", "he", true},
      {nullptr, "arabic", "arabic", false},
      {nullptr, "C.UTF-8", "C", false},
  };
  for (const LangCase& c : cases) {
    ScopedLocale locale(c.appleLang, c.lang);
    // A value no case expects, so a call that returns 0 without setting the code fails, also where
    // the expected code is empty.
    std::string code = "unchanged";
    EXPECT_EQ(Utility::getCurrentLocaleLang(code), 0);
    EXPECT_EQ(code, c.code) << (c.appleLang ? c.appleLang : "-") << " " << (c.lang ? c.lang : "-");
    EXPECT_EQ(Utility::isCurrentLocaleLangRTL(), c.rightToLeft) << c.code;
  }
}

struct LineCase {
  std::string line;
  bool stored;
  std::string key;
  std::string text;
};

// Quoted content runs from the first quote to the last, so "A"B" keeps its inner quote; a side
// without quotes is kept whole, spaces and line end included. The text stops at a second "=",
// which is why "a=b" gives a. Escapes stay as written, and a comment holding "=" is stored like
// any other line.
TEST(LocalizedResHandlerTest, ALineStoresTheQuotedKeyAndText) {
  const LineCase cases[] = {
      {"\"HEADING\" = \"Turn the stack\";\r", true, "HEADING", "Turn the stack"},
      {"HEADING = Turn the stack;\r", true, "HEADING ", " Turn the stack;\r"},
      {"\"K\" = \"a=b\";", true, "K", "a"},
      {"/* note = comment */", true, "/* note ", " comment */"},
      {"\"K\"=\"x\" = y", true, "K", "x"},
      {"\"A\"B\" = \"T\"", true, "A\"B", "T"},
      {"\"K\\\"\" = \"a\\nb\"", true, "K\\\"", "a\\nb"},
      {"K=", true, "K", ""},
      {"=T", true, "", "T"},
      {"no equals sign", false, "", ""},
      {"", false, "", ""},
  };
  for (const LineCase& c : cases) {
    // A new handler for each case, because several cases store the key K and an older text could
    // answer for a line that failed.
    LocalizedResHandler handler;
    EXPECT_EQ(handler.insertLocStringMap(c.line), c.stored) << c.line;
    // An unknown key gives an empty text as well, so a lookup would prove nothing about a rejected
    // line.
    if (c.stored) {
      EXPECT_EQ(handler.getLocalizedString(c.key), c.text) << c.line;
    }
  }
}

// The second line wins without an error. Keys are case-sensitive, and one that is not in the table
// yields an empty text.
TEST(LocalizedResHandlerTest, ALaterLineReplacesTheKeysText) {
  LocalizedResHandler handler;
  handler.insertLocStringMap("\"K\" = \"first\";");
  handler.insertLocStringMap("\"K\" = \"second\";");
  EXPECT_EQ(handler.getLocalizedString("K"), "second");
  EXPECT_EQ(handler.getLocalizedString("k"), "");
}

class StringsFileTest : public ::testing::Test {
 protected:
  // The name is fixed, so a second call in the same test uses the same path; load the first file
  // before writing the next.
  std::string file(const std::string& bytes) {
    std::string path = dir.file("Localizable.strings");
    testsupport::writeFile(path, bytes);
    return path;
  }
  testsupport::TempDir dir;
  LocalizedResHandler handler;
};

TEST_F(StringsFileTest, LinesEndAtLineFeedsAndZeroUnits) {
  std::string bytes = utf16Bytes("/* texts */\r\n\"A\" = \"Alpha\";\r\n\"B\" = \"Bet ב\";");
  // The line of B has no line feed, so this unit alone keeps it apart from C.
  bytes += std::string(2, '\0');  // a zero unit ends a line too
  bytes += utf16Bytes("\"C\" = \"Gamma\";\n");
  // The length is passed because the literal starts with a zero byte. In little-endian order the
  // bytes form the unit 0xD800, which spoils only its own line: D is missing, E is still read.
  bytes += std::string("\x00\xD8", 2);  // a lone surrogate: the line is skipped
  bytes += utf16Bytes("\"D\" = \"skipped\";\n\"E\" = \"last, no line end\"");
  ASSERT_TRUE(handler.loadStringsFile(file(bytes)));
  EXPECT_EQ(handler.getLocalizedString("A"), "Alpha");
  EXPECT_EQ(handler.getLocalizedString("B"), "Bet ב");
  EXPECT_EQ(handler.getLocalizedString("C"), "Gamma");
  EXPECT_EQ(handler.getLocalizedString("D"), "");
  EXPECT_EQ(handler.getLocalizedString("E"), "last, no line end");
}

// Half a unit at the end is dropped and is no error. The one-byte file therefore loads
// successfully without holding a single whole unit.
TEST_F(StringsFileTest, AnOddLastByteIsNoCharacter) {
  ASSERT_TRUE(handler.loadStringsFile(file(utf16Bytes("\"A\" = \"Alpha\"") + "\"")));
  EXPECT_EQ(handler.getLocalizedString("A"), "Alpha");
  LocalizedResHandler one;
  EXPECT_TRUE(one.loadStringsFile(file("=")));
  EXPECT_EQ(one.getLocalizedString(""), "");
}

TEST_F(StringsFileTest, AFileTooLargeForStringsIsNotRead) {
  std::string path = file(utf16Bytes("\"A\" = \"Alpha\";\n"));
  // Growing the file with truncate fills it with zeros up to 4194306 bytes, two over the limit.
  // The valid first line must stay out of the table too.
  ASSERT_EQ(truncate(path.c_str(), LocalizedResHandler::kMaxFileBytes + 2), 0);
  EXPECT_FALSE(handler.loadStringsFile(path));
  EXPECT_EQ(handler.getLocalizedString("A"), "");
}

// The empty path matters because getCurrentLocaleResourcePath leaves the path empty when it finds
// no file.
TEST_F(StringsFileTest, AMissingFileIsNotRead) {
  EXPECT_FALSE(handler.loadStringsFile(dir.file("absent")));
  EXPECT_FALSE(handler.loadStringsFile(""));
}

// Strings files of a bundle folder of the test's own.
class LocalizedResHandlerBundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeStringsFile(dir.path(), "en", "\"K\" = \"English\";\n");
    writeStringsFile(dir.path(), "fr", "\"K\" = \"Français\";\n");
    // Where a language code with a path in it would lead.
    writeStringsFile(dir.path(), "x", "\"K\" = \"planted\";\n");
    // Utility gets a pointer to a member of the fixture, so TearDown has to withdraw it before the
    // fixture is destroyed.
    Utility::setResourceBundleForTesting(&bundle);
  }
  void TearDown() override { Utility::setResourceBundleForTesting(nullptr); }

  // The locale must be in place before initialize reads the language. Falling back to English
  // counts as success, hence the check for true in every case.
  std::string textFor(const char* appleLang, const char* lang) {
    ScopedLocale locale(appleLang, lang);
    LocalizedResHandler handler;
    EXPECT_TRUE(handler.initialize());
    return handler.getLocalizedString("K");
  }

  testsupport::TempDir dir;
  // Declared after dir, since members are built in that order and this one needs the folder's
  // path.
  platform::bundle::DirectoryBundle bundle{dir.path()};
};

TEST_F(LocalizedResHandlerBundleTest, TheUsersLanguageElseEnglish) {
  EXPECT_EQ(textFor(nullptr, "fr_FR.UTF-8"), "Français");
  EXPECT_EQ(textFor("fr", "de_DE"), "Français");
  EXPECT_EQ(textFor(nullptr, "de_DE.UTF-8"), "English");
  // A first value that is set but empty hides LANG, so the result is English although a French
  // file exists.
  EXPECT_EQ(textFor("", "fr_FR"), "English");
  EXPECT_EQ(textFor(nullptr, nullptr), "English");
}

// The folder for x holds the text "planted", so a code used as part of a path would show itself by
// that text. Each value is tried in both variables.
TEST_F(LocalizedResHandlerBundleTest, ALanguageThatIsNoNameGetsEnglish) {
  for (const char* lang : {"../x", "x/../x", "x/", "/x", "x y", "x\n"}) {
    EXPECT_EQ(textFor(nullptr, lang), "English") << lang;
    EXPECT_EQ(textFor(lang, nullptr), "English") << lang;
  }
}

TEST_F(LocalizedResHandlerBundleTest, NoFileAtAllLeavesEveryTextEmpty) {
  platform::bundle::DirectoryBundle empty(dir.file("none"));
  Utility::setResourceBundleForTesting(&empty);
  ScopedLocale locale(nullptr, "fr");
  LocalizedResHandler handler;
  EXPECT_FALSE(handler.initialize());
  EXPECT_EQ(handler.getLocalizedString("K"), "");
  // On failure the path has to be emptied, not left as it was.
  std::string path = "unchanged";
  EXPECT_EQ(Utility::getCurrentLocaleResourcePath("en", path), -1);
  EXPECT_EQ(path, "");
}

// The strings files the build writes beside renderer (and beside this
// test) hold every text of the instruction page in both languages.
TEST(BuiltStringsTest, EveryInstructionTextInEnglishAndHebrew) {
  platform::bundle::DirectoryBundle built(
      platform::bundle::DirectoryBundle::folderFor("xq.quenby.renderer", "/nonexistent"));
  // Getting the second argument back means the build's folder was not found, and the checks below
  // would have nothing to read.
  ASSERT_NE(built.folder(), "/nonexistent");
  const char* keys[] = {"INSTRUCTION_PAGE_HEADING",
                        "INSTRUCTION_PAGE_INFO_FACE_AWAY_ARROW_DOWN",
                        "INSTRUCTION_PAGE_INFO_FACE_DOWN_ARROW_AWAY",
                        "INSTRUCTION_PAGE_INFO_FACE_DOWN_ARROW_TOWARDS",
                        "INSTRUCTION_PAGE_INFO_FACE_UP_ARROW_AWAY",
                        "INSTRUCTION_PAGE_INFO_FACE_UP_ARROW_TOWARDS",
                        "INSTRUCTION_PAGE_TODO"};
  std::map<std::string, std::string> headings;
  for (const char* lang : {"en", "he"}) {
    LocalizedResHandler handler;
    ASSERT_TRUE(handler.loadStringsFile(built.pathForResource("Localizable", "strings", lang)))
        << lang;
    for (const char* key : keys) EXPECT_NE(handler.getLocalizedString(key), "") << lang << key;
    headings[lang] = handler.getLocalizedString("INSTRUCTION_PAGE_HEADING");
  }
  EXPECT_EQ(headings["en"], "Manual Duplex: Print the Other Side");
  // rfind with position 0 tests only whether the heading begins with this word.
  EXPECT_EQ(headings["he"].rfind("הדפסה", 0), 0u) << headings["he"];
}

}  // namespace
