// The PPD text parser against libcups, on the PPDs that cups-filters
// installs, on PPDs that ppdc builds from CUPS's sample driver file in one
// language, in another and globalized, on this package's PPDs and on the
// fixtures in testdata/. For every "*OpenUI" feature with a translation the
// two agree on keyword, display text, option keywords in order, option
// texts and default; they agree on the group texts, on the texts of the
// user's language, on the options barred by installable options at their
// defaults, and on the attributes with ASCII values.
//
// Where they differ by design, the comparison says so where it arises:
// - "*JCLOpenUI" features and features without a "/" translation are not
//   recorded here;
// - "*OpenSubGroup" is no group here, nor is the "General" group libcups
//   makes for options outside any group, nor a group without "/";
// - libcups adds a "Custom" choice to PageSize and PageRegion when the PPD
//   declares a custom size, and to an option with a "*Custom" line of its
//   own;
// - an empty translation of the user's language ("*fr.X y/: ...") is empty
//   in libcups and shows the English text here;
// - "<hex>" in a translation string is decoded by libcups, not here.
#include <cups/ppd.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <set>

#include "FakeFrameServices.h"
#include "Files.h"
#include "PPDOptionParser.h"
#include "PPDTextDecoding.h"
#include "Process.h"
#include "TempDir.h"
#include "Text.h"

namespace panesuite {
namespace {

using Strings = std::vector<std::string>;

// How the PPD declares a feature keyword, read from its lines.
enum class Declared { Translated, JCL, WithoutSlash };

std::map<std::string, Declared> declaredFeatures(const std::string& text) {
  std::map<std::string, Declared> out;
  for (const std::string& raw : testsupport::lines(text)) {
    std::string line = raw.substr(0, raw.find('\r'));
    bool jcl = line.rfind("*JCLOpenUI", 0) == 0;
    if (!jcl && line.rfind("*OpenUI", 0) != 0) continue;
    std::string rest = line.substr(line.find('*', 1) + 1);
    rest = rest.substr(0, rest.find(':'));
    size_t slash = rest.find('/');
    std::string keyword = rest.substr(0, slash);
    Declared d = jcl ? Declared::JCL
                     : (slash == std::string::npos ? Declared::WithoutSlash : Declared::Translated);
    if (!out.count(keyword) || d == Declared::Translated) out[keyword] = d;
  }
  return out;
}

std::set<std::string> groupsWithTranslation(const std::string& text) {
  std::set<std::string> out;
  for (const std::string& raw : testsupport::lines(text)) {
    if (raw.rfind("*OpenGroup:", 0) != 0) continue;
    std::string rest = raw.substr(11);
    rest = rest.substr(rest.find_first_not_of(' '));
    size_t slash = rest.find('/');
    if (slash != std::string::npos && slash + 1 < rest.find_first_of(":\r", slash))
      out.insert(rest.substr(0, slash));
  }
  return out;
}

// "<hex>" runs decoded, as libcups decodes translation strings.
std::string hexDecoded(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    size_t close = s.find('>', i);
    if (s[i] != '<' || close == std::string::npos) {
      out += s[i];
      continue;
    }
    std::string hex = s.substr(i + 1, close - i - 1);
    for (size_t j = 0; j + 1 < hex.size(); j += 2) {
      out += static_cast<char>(std::stoi(hex.substr(j, 2), nullptr, 16));
    }
    i = close;
  }
  return out;
}

bool isAscii(const char* s) {
  for (; *s; ++s) {
    if (static_cast<unsigned char>(*s) >= 0x80) return false;
  }
  return true;
}

// libcups's text of the user's language for spec under name, when it is not
// empty; fallback otherwise.
std::string localized(ppd_file_t* ppd, const std::string& language, const std::string& name,
                      const std::string& spec, const char* fallback) {
  if (language != "en") {
    ppd_attr_t* a = ppdFindAttr(ppd, (language + "." + name).c_str(), spec.c_str());
    if (a && a->text[0] != '\0') return a->text;
  }
  return fallback;
}

void expectSameText(const std::string& expected, const std::string& ours) {
  if (expected == ours) return;
  // libcups decodes "<hex>"; the parser keeps it as the PPD writes it.
  if (ours.find('<') != std::string::npos) {
    EXPECT_EQ(expected, hexDecoded(ours));
    return;
  }
  EXPECT_EQ(expected, ours);
}

struct Ours {
  FakeFrameServices services;
  FakeHostCallback callback;
  PPDOptionParser parser{&callback};
  PPDGroupMap groups;
  PPDFeatureMap features;
  std::string language;

  Ours(const std::string& bytes, const std::string& hostLanguage) {
    services.keepLines = false;
    services.language = hostLanguage;
    callback.ppd = bytes;
    EXPECT_TRUE(parser.parsePPDAndSaveGroupsTo(groups, features));
    EXPECT_TRUE(parser.parseDefaultOptionAndSaveTo(features));
    EXPECT_TRUE(parser.parseConflictsAndSaveTo(features));
    language = parser.getCurrentPPDLanguage();
  }
};

// The options libcups added of its own: a "Custom" choice for a custom size
// or a "*Custom" option line, when the PPD lists no such choice itself.
bool addedByLibcups(ppd_file_t* ppd, ppd_option_t* o, const ppd_choice_t& c,
                    const OptionList& ours) {
  if (std::string(c.choice) != "Custom") return false;
  for (const OptionEntry& e : ours) {
    if (e.key == "Custom") return false;
  }
  std::string k = o->keyword;
  bool size = (k == "PageSize" || k == "PageRegion") && ppd->variable_sizes;
  return size || ppdFindAttr(ppd, ("Custom" + k).c_str(), nullptr) != nullptr;
}

void compareFeature(ppd_file_t* ppd, ppd_option_t* o, const Ours& ours) {
  SCOPED_TRACE(o->keyword);
  auto it = ours.features.find(o->keyword);
  ASSERT_NE(ours.features.end(), it);
  const PPDUIOption& f = *it->second;
  EXPECT_EQ(o->keyword, f.getFeatureKeyword());
  EXPECT_EQ(localized(ppd, ours.language, "Translation", o->keyword, o->text),
            f.getFeatureDisplayString());
  OptionList mine = f.getOptionValues();
  Strings theirKeys;
  Strings theirTexts;
  for (int i = 0; i < o->num_choices; ++i) {
    const ppd_choice_t& c = o->choices[i];
    if (addedByLibcups(ppd, o, c, mine)) continue;
    theirKeys.push_back(c.choice);
    theirTexts.push_back(localized(ppd, ours.language, o->keyword, c.choice, c.text));
  }
  Strings myKeys;
  for (const OptionEntry& e : mine) myKeys.push_back(e.key);
  ASSERT_EQ(theirKeys, myKeys);
  for (size_t i = 0; i < mine.size(); ++i) {
    SCOPED_TRACE(mine[i].key);
    expectSameText(theirTexts[i], mine[i].value);
  }
  EXPECT_EQ(std::string(o->defchoice), f.getDefaultOption().value_or(""));
}

void compareGroups(ppd_file_t* ppd, const std::string& text, const Ours& ours) {
  std::set<std::string> translated = groupsWithTranslation(text);
  PPDGroupMap theirs;
  for (int i = 0; i < ppd->num_groups; ++i) {
    const ppd_group_t& g = ppd->groups[i];
    if (!translated.count(g.name)) continue;  // libcups's "General", or no "/"
    theirs[g.name] = localized(ppd, ours.language, "Translation", g.name, g.text);
  }
  EXPECT_EQ(theirs.size(), ours.groups.size());
  for (const auto& g : theirs) {
    SCOPED_TRACE(g.first);
    auto mine = ours.groups.find(g.first);
    ASSERT_NE(ours.groups.end(), mine);
    expectSameText(g.second, mine->second);
  }
}

// The options that a constraint bars while its installable option (a
// keyword beginning with "Opt") stands at its default.
std::map<std::string, Strings> barredByLibcups(ppd_file_t* ppd, const Ours& ours) {
  std::map<std::string, Strings> barred;
  for (int i = 0; i < ppd->num_consts; ++i) {
    const ppd_const_t& c = ppd->consts[i];
    if (std::string(c.option1).rfind("Opt", 0) != 0 || !c.choice1[0] || !c.choice2[0]) continue;
    if (!ours.features.count(c.option1) || !ours.features.count(c.option2)) continue;
    ppd_option_t* gate = ppdFindOption(ppd, c.option1);
    if (gate && std::string(gate->defchoice) == c.choice1) barred[c.option2].push_back(c.choice2);
  }
  return barred;
}

// libcups keeps the translations of the locale's language only; the locale
// comes from LC_ALL while the program has set none.
ppd_file_t* openForLanguage(const std::string& path, const std::string& language) {
  const char* before = getenv("LC_ALL");
  std::string saved = before ? before : "";
  setenv("LC_ALL", language.c_str(), 1);
  ppd_file_t* ppd = ppdOpenFile(path.c_str());
  if (before) {
    setenv("LC_ALL", saved.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  return ppd;
}

void compareWithLibcups(const std::string& path, const std::string& hostLanguage) {
  SCOPED_TRACE(path + " in " + hostLanguage);
  const std::string bytes = testsupport::readFile(path);
  Ours ours(bytes, hostLanguage);
  ppd_file_t* ppd = openForLanguage(path, ours.language);
  ASSERT_NE(nullptr, ppd) << ppdErrorString(ppdLastError(nullptr));

  std::map<std::string, Declared> declared = declaredFeatures(bytes);
  size_t translated = 0;
  for (ppd_option_t* o = ppdFirstOption(ppd); o; o = ppdNextOption(ppd)) {
    if (declared[o->keyword] != Declared::Translated) {
      EXPECT_EQ(0u, ours.features.count(o->keyword)) << o->keyword;
      continue;
    }
    ++translated;
    compareFeature(ppd, o, ours);
  }
  EXPECT_EQ(translated, ours.features.size());

  compareGroups(ppd, decodePPDBytes(bytes), ours);

  std::map<std::string, Strings> barred = barredByLibcups(ppd, ours);
  for (const auto& f : ours.features) {
    EXPECT_EQ(barred[f.first], f.second->getConflictOptions()) << "barred " << f.first;
  }

  const std::string text = decodePPDBytes(bytes);
  for (const char* name :
       {"Manufacturer", "ColorDevice", "QNSupportPrintAndHold", "QNSupportTolverning", "ModelName",
        "NickName", "ShortNickName", "PCFileName", "LanguageVersion", "FormatVersion",
        "FileVersion", "Product", "PSVersion", "LanguageLevel", "DefaultColorSpace"}) {
    ppd_attr_t* a = ppdFindAttr(ppd, name, nullptr);
    std::optional<std::string> mine = PPDOptionParser::getPPDAttribute(text, name);
    if (!a) {
      EXPECT_FALSE(mine) << name;
    } else if (a->value && isAscii(a->value)) {
      EXPECT_EQ(std::string(a->value), mine.value_or("(none)")) << name;
    }
  }
  EXPECT_EQ(ours.parser.getManufacturer(), PPDOptionParser::getPPDAttribute(text, "Manufacturer"));
  ppdClose(ppd);
}

// The files a Debian package installs that end in suffix.
Strings packageFiles(const std::string& package, const std::string& suffix) {
  testsupport::ProcessSpec spec;
  spec.argv = {"/usr/bin/dpkg", "-L", package};
  spec.inheritEnv = true;
  testsupport::ProcessResult r = testsupport::runProcess(spec);
  Strings out;
  if (r.exitCode != 0) return out;
  for (const std::string& line : testsupport::lines(r.out)) {
    if (line.size() > suffix.size() &&
        line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0 &&
        testsupport::fileExists(line)) {
      out.push_back(line);
    }
  }
  return out;
}

// The PPDs ppdc writes from CUPS's sample driver file for the languages.
Strings ppdcBuilds(const testsupport::TempDir& dir, const std::string& languages) {
  Strings drv = packageFiles("cups-common", "/sample.drv");
  if (drv.empty()) return {};
  std::string out = dir.file(languages);
  testsupport::ProcessSpec spec;
  spec.argv = {"/usr/bin/ppdc", "-d", out, "-l", languages, drv[0]};
  spec.inheritEnv = true;
  testsupport::ProcessResult r = testsupport::runProcess(spec);
  EXPECT_EQ(0, r.exitCode) << r.err;
  Strings files;
  testsupport::ProcessSpec ls;
  ls.argv = {"/usr/bin/find", out, "-name", "*.ppd"};
  ls.inheritEnv = true;
  for (const std::string& f : testsupport::lines(testsupport::runProcess(ls).out)) {
    if (!f.empty()) files.push_back(f);
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(PPDCrossCheckTest, AgreesWithLibcupsOnTheCupsFiltersPPDs) {
  Strings ppds = packageFiles("cups-filters", ".ppd");
  ASSERT_FALSE(ppds.empty()) << "cups-filters installs no PPD here (scripts/install-deps.sh)";
  for (const std::string& p : ppds) {
    compareWithLibcups(p, "en");
    compareWithLibcups(p, "fr");
  }
}

TEST(PPDCrossCheckTest, AgreesWithLibcupsOnPpdcBuildsInOneLanguage) {
  testsupport::TempDir dir;
  for (const char* languages : {"en", "fr"}) {
    Strings ppds = ppdcBuilds(dir, languages);
    ASSERT_FALSE(ppds.empty()) << "no ppdc or sample.drv (scripts/install-deps.sh)";
    for (const std::string& p : ppds) compareWithLibcups(p, languages);
  }
}

TEST(PPDCrossCheckTest, AgreesWithLibcupsOnGlobalizedPpdcBuilds) {
  testsupport::TempDir dir;
  Strings ppds = ppdcBuilds(dir, "en,fr,de");
  ASSERT_FALSE(ppds.empty()) << "no ppdc or sample.drv (scripts/install-deps.sh)";
  for (const std::string& p : ppds) {
    for (const char* language : {"en", "fr", "de"}) compareWithLibcups(p, language);
  }
}

TEST(PPDCrossCheckTest, AgreesWithLibcupsOnThePackagesPPDs) {
  for (const char* name : {"veldora-tarvix-m7.ppd", "veldora-tarvix-t9.ppd"}) {
    for (const char* language : {"en", "fr"}) {
      compareWithLibcups(std::string(VELDORA_DATA_PPD) + "/" + name, language);
    }
  }
}

TEST(PPDCrossCheckTest, AgreesWithLibcupsOnTheFixtures) {
  const std::pair<const char*, Strings> fixtures[] = {
      {"fixture-latin1.ppd", {"en", "fr", "de"}},
      {"fixture-sjis.ppd", {"en", "zh-Hant"}},
      {"fixture-macroman.ppd", {"en", "fr"}},
      {"fixture-windows.ppd", {"en", "de"}},
      {"fixture-latin2.ppd", {"en"}},
      {"fixture-crlf.ppd", {"en", "fr"}},
      {"fixture-keywords.ppd", {"en", "fr"}},
      {"fixture-host.ppd", {"en", "fr"}},
  };
  for (const auto& f : fixtures) {
    for (const std::string& language : f.second) {
      compareWithLibcups(std::string(PANESUITE_TESTDATA) + "/" + f.first, language);
    }
  }
}

TEST(PPDCrossCheckTest, TheFixturesHoldWhatTheyAreFor) {
  // Non-ASCII texts in each encoding, translations, empty translations and
  // odd keywords really reach the parser.
  auto parsed = [](const char* name, const char* language) {
    return std::make_unique<Ours>(
        testsupport::readFile(std::string(PANESUITE_TESTDATA) + "/" + name), language);
  };
  auto latin1 = parsed("fixture-latin1.ppd", "fr");
  EXPECT_EQ(
      "Type de m\xC3\xA9"
      "dia",
      latin1->features.at("MediaType")->getFeatureDisplayString());
  EXPECT_EQ("Plain", latin1->features.at("MediaType")->getOptionValues()[0].value);
  EXPECT_EQ("\xC3\x89pais", latin1->features.at("MediaType")->getOptionValues()[2].value);
  EXPECT_EQ(Strings{"Tray2"}, latin1->features.at("InputSlot")->getConflictOptions());
  auto german = parsed("fixture-latin1.ppd", "de");
  EXPECT_EQ("Bac 2", german->features.at("InputSlot")->getOptionValues()[2].value);
  EXPECT_EQ("Finition", german->groups.at("Finishing"));
  auto sjis = parsed("fixture-sjis.ppd", "zh-Hant");
  EXPECT_EQ("zh_TW", sjis->language);
  EXPECT_EQ("\xE7\xB4\x99\xE5\x8C\xA3 1",
            sjis->features.at("InputSlot")->getOptionValues()[1].value);
  EXPECT_EQ("\xE5\x8E\x9A\xE7\xB4\x99", sjis->features.at("MediaType")->getOptionValues()[2].value);
  auto mac = parsed("fixture-macroman.ppd", "en");
  EXPECT_EQ("Caf\xC3\xA9 Options\xE2\x84\xA2", mac->groups.at("InstallableOptions"));
  auto keywords = parsed("fixture-keywords.ppd", "fr");
  EXPECT_EQ("Mode de qualit\xC3\xA9", keywords->features.at("Q.Mode")->getFeatureDisplayString());
  EXPECT_EQ(Strings{"Fine"}, keywords->features.at("Q.Mode")->getConflictOptions());
  EXPECT_EQ(1u, keywords->features.at("QxMode")->getOptionValues().size());
}

}  // namespace
}  // namespace panesuite
