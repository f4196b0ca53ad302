// Locale to NPA language byte.
#include <gtest/gtest.h>

#include <cstdlib>

#include "NPALangSettings.h"
#include "TraceTestSupport.h"

namespace {

class NPALangSettingsTest : public tracetest::TraceTest {
 protected:
  void TearDown() override {
    unsetenv("APPLE_LANG");
    unsetenv("LANG");
    TraceTest::TearDown();
  }
  static int byteFor(const char* appleLang, const char* lang) {
    appleLang ? setenv("APPLE_LANG", appleLang, 1) : unsetenv("APPLE_LANG");
    lang ? setenv("LANG", lang, 1) : unsetenv("LANG");
    NPALangSettings settings;
    return settings.getNPALangID();
  }
};

TEST_F(NPALangSettingsTest, EveryTableRowGivesItsByte) {
  const std::pair<const char*, int> rows[] = {
      {"en_US", 0},  {"de", 1},  {"fr", 2},  {"fr_CA", 3}, {"es", 4},  {"it", 5},
      {"da", 6},     {"no", 7},  {"nl", 8},  {"ja", 9},    {"ko", 10}, {"zh_TW", 11},
      {"zh_CN", 12}, {"sv", 13}, {"fi", 15}, {"pt", 16},   {"ru", 17}, {"cs", 18},
      {"pl", 19},    {"hu", 20}, {"tr", 21}, {"el", 22},   {"ro", 24}, {"ar", 25}};
  for (const auto& row : rows) EXPECT_EQ(byteFor(nullptr, row.first), row.second) << row.first;
}

TEST_F(NPALangSettingsTest, LocaleFallsBackToItsLanguageOrZero) {
  struct Case {
    const char* appleLang;
    const char* lang;
    int byte;
  };
  const Case cases[] = {
      {nullptr, "fr_CA.UTF-8", 3}, {nullptr, "fr_FR.UTF-8", 2}, {nullptr, "en_GB", 0},
      {nullptr, "pt_BR", 16},      {nullptr, "zh_HK", 0},       {nullptr, "ja_JP.UTF-8", 9},
      {"", "de_DE.UTF-8", 0},      {"sv_SE", "de_DE", 13},      {nullptr, nullptr, 0},
      {nullptr, "C", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(byteFor(c.appleLang, c.lang), c.byte)
        << (c.appleLang ? c.appleLang : "-") << " " << (c.lang ? c.lang : "-");
}

TEST_F(NPALangSettingsTest, ChoiceIsTraced) {
  startTracing();
  byteFor(nullptr, "ko_KR.UTF-8");
  std::string log = logText();
  EXPECT_NE(log.find("current lang Name: ko_KR\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Current Lang = ko_KR\n"), std::string::npos);
  EXPECT_NE(log.find("map is empty. Prefered NPA Lang ID: 10\n"), std::string::npos);
  EXPECT_NE(log.find("Preffered NPA Lang ID: 10\n"), std::string::npos);
}

}  // namespace
