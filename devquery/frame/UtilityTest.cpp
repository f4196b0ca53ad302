// Code-page conversion, the CUPS 2.0 flag, the locale language, upper case.
#include <gtest/gtest.h>
#include <iconv.h>

#include <vector>

#include "TraceTestSupport.h"
#include "Utility.h"

namespace {

using tracetest::fakeSystem;

class UtilityTest : public tracetest::TraceTest {
 protected:
  void TearDown() override {
    unsetenv("APPLE_LANG");
    unsetenv("LANG");
    TraceTest::TearDown();
  }
};

TEST_F(UtilityTest, CodePageMapHasTheSixDeviceCharacterSets) {
  std::map<int, std::string> expected = {{5, "ISO-8859-2"}, {8, "ISO-8859-5"}, {12, "ISO-8859-9"},
                                         {17, "SHIFT_JIS"}, {106, "UTF-8"},    {2009, "CP850"}};
  EXPECT_EQ(Utility::codePageStringMap, expected);
}

TEST_F(UtilityTest, ConvertsDeviceTextsOrPassesThemUnchanged) {
  struct Case {
    const char* what;
    int codePage;
    std::string input;
    int result;
    std::string output;
  };
  const Case cases[] = {
      {"Cyrillic fills the area exactly", 8, "\xbf\xe0\xd8\xd2\xd5\xe2", 0, "Привет"},
      {"Latin-2", 5, "\xaf\xf3\xb3\xe6", 0, "Żółć"},
      {"Latin-5", 12, "\xddstanbul \xf0", 0, "İstanbul ğ"},
      {"Shift_JIS", 17, "\x83\x65\x83\x58\x83\x67", 0, "テスト"},
      {"code page 850", 2009, "caf\x82", 0, "café"},
      {"box drawing does not fit", 2009, "\xc4\xb3", -1, "\xc4\xb3"},
      {"incomplete Shift_JIS", 17, "ab\x83", -1, "ab\x83"},
      {"invalid Shift_JIS", 17, "\xff\xff", -1, "\xff\xff"},
      {"UTF-8 passes", 106, "\xc3\xa9", 0, "\xc3\xa9"},
      {"unknown code page passes", 4, "\xe9t\xe9", 0, "\xe9t\xe9"},
      {"empty input", 8, "", 0, ""},
      {"output ends at a NUL", 8, std::string("AB\0CD", 5), 0, "AB"},
  };
  for (const Case& c : cases) {
    std::string out = "stale";
    EXPECT_EQ(Utility::convertStringToUTF8(c.codePage, c.input, out), c.result) << c.what;
    EXPECT_EQ(out, c.output) << c.what;
  }
}

TEST_F(UtilityTest, ConversionFailuresAreTraced) {
  startTracing();
  std::string out;
  Utility::convertStringToUTF8(2009, "\xc4", out);
  Utility::convertStringToUTF8(17, "\x83", out);
  Utility::convertStringToUTF8(17, "\xff", out);
  std::string log = logText();
  EXPECT_NE(log.find(" Conversion Code Page =2009, Encoding =CP850\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" Conversion Failed. Error =-1\n"), std::string::npos);
  EXPECT_NE(log.find(" out buffer small " + std::to_string(E2BIG) + "\n"), std::string::npos);
  EXPECT_NE(log.find(" incomplete sequence " + std::to_string(EINVAL) + "\n"), std::string::npos);
  EXPECT_NE(log.find(" invalid sequence " + std::to_string(EILSEQ) + "\n"), std::string::npos);
  EXPECT_NE(log.find(" Final Converted string =\x83\n"), std::string::npos);
}

TEST_F(UtilityTest, BuiltInCodePage850TableAgreesWithIconv) {
  iconv_t cd = iconv_open("UTF-8", "CP850");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  for (int b = 0x01; b <= 0xFF; ++b) {
    char in[1] = {static_cast<char>(b)};
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = 1, outLeft = sizeof out;
    ASSERT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<size_t>(-1));
    std::string text(1, static_cast<char>(b));
    std::string copy = Utility::convert850_UTF8(text);
    EXPECT_EQ(text, std::string(out, static_cast<size_t>(outPtr - out))) << "byte " << b;
    EXPECT_EQ(copy, text);
  }
  iconv_close(cd);
}

TEST_F(UtilityTest, ToUpperChangesOnlyAsciiLetters) {
  std::string text = "abc-xyz_\xc3\xa4Q{}`";
  Utility::toUpper(text);
  EXPECT_EQ(text, "ABC-XYZ_\xc3\xa4Q{}`");
}

TEST_F(UtilityTest, LocaleLanguageComesFromAppleLangBeforeLang) {
  struct Case {
    const char* appleLang;  // null: unset
    const char* lang;
    const char* expected;
  };
  const Case cases[] = {
      {nullptr, "ja_JP.UTF-8", "ja_JP"}, {nullptr, "fr", "fr"},  {"", "de_DE.UTF-8", ""},
      {"de_DE", "fr_FR.UTF-8", "de_DE"}, {nullptr, nullptr, ""}, {nullptr, ".UTF-8", ""},
  };
  for (const Case& c : cases) {
    c.appleLang ? setenv("APPLE_LANG", c.appleLang, 1) : unsetenv("APPLE_LANG");
    c.lang ? setenv("LANG", c.lang, 1) : unsetenv("LANG");
    std::string lang = "stale";
    EXPECT_EQ(Utility::getCurrentLocaleLang(lang), 0);
    EXPECT_EQ(lang, c.expected) << (c.appleLang ? c.appleLang : "-") << " "
                                << (c.lang ? c.lang : "-");
  }
}

TEST_F(UtilityTest, CountryCodeIsLeftAlone) {
  std::string code = "XX";
  EXPECT_EQ(Utility::getCurrentLocaleCountryCode(code), 0);
  EXPECT_EQ(code, "XX");
}

TEST_F(UtilityTest, OSDetailsFollowTheSystemSource) {
  fakeSystem("Darwin", "14.5.0");
  SysOSType kind = OS_UNKNOWN;
  int major = 0, minor = 0;
  EXPECT_EQ(Utility::getCurrentOSDetails(kind, major, minor), 0);
  EXPECT_EQ(kind, OS_DARWIN);
  EXPECT_EQ(major, 10);
  EXPECT_EQ(minor, 5);
}

TEST_F(UtilityTest, Cups20FlagIsOnFromOSX1010) {
  struct Case {
    const char* sysname;
    const char* release;
    bool cups20;
  };
  const Case cases[] = {{"Darwin", "14.5.0", true},
                        {"Darwin", "15.0.0", true},
                        {"Darwin", "13.4.0", false},
                        {"Darwin", "11.4.2", false},
                        {"Linux", "20.1.0", false}};
  for (const Case& c : cases) {
    fakeSystem(c.sysname, c.release);
    EXPECT_EQ(Utility::initCUPS_2_0(), c.cups20) << c.sysname << " " << c.release;
  }
  setOSDetailsSourceForTesting([](std::string&, std::string&) { return false; });
  EXPECT_FALSE(Utility::initCUPS_2_0());
}

TEST_F(UtilityTest, Cups20FlagIsTracedWhenOn) {
  startTracing();
  fakeSystem("Darwin", "14.0.0");
  Utility::initCUPS_2_0();
  EXPECT_NE(logText().find(" CUPS_2_0 =TRUE\n"), std::string::npos) << logText();
}

TEST_F(UtilityTest, LinuxIsNotCups20) {
  EXPECT_FALSE(Utility::isCUPS_2_0());
}

}  // namespace
