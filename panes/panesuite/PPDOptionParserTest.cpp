// The PPD text parser's line steps: features, options, translations,
// defaults, groups, barred options and attributes.
#include <gtest/gtest.h>

#include "PPDOptionParser.h"
#include "ParserTestSupport.h"

namespace panesuite {
namespace {

using testing::kSamplePPD;
using testing::ParseRun;
using Strings = std::vector<std::string>;

// Parses small PPD texts with ParseRun and checks the recorded features, defaults, groups, barred
// options and attributes; the static splitting and searching helpers are checked directly with
// tables of lines. Many cases start from the sample PPD and change one statement through a text
// replacement. That replacement touches the first occurrence alone and returns the text unchanged
// when the searched statement is absent, so its argument must match the sample to the letter.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(PPDOptionParserTest, ReadsFeaturesOptionsDefaultsGroupsAndAttributes) {
  ParseRun run(kSamplePPD);
  ASSERT_TRUE(run.parsed);
  EXPECT_TRUE(run.defaultsParsed);
  EXPECT_TRUE(run.conflictsParsed);
  EXPECT_EQ((Strings{"InputSlot", "MediaType", "OptStapler", "OptTray2", "StapleJob"}),
            run.keywords());
  EXPECT_EQ("Paper Source", run.display("InputSlot"));
  EXPECT_EQ((OptionList{{"Auto", "Auto Select"}, {"Tray1", "Tray 1"}, {"Tray2", "Tray 2"}}),
            run.options("InputSlot"));
  EXPECT_EQ("Auto", run.defaultOf("InputSlot"));
  EXPECT_EQ((PPDGroupMap{{"General", "General"}, {"InstallableOptions", "Installable Options"}}),
            run.groups);
  EXPECT_EQ("VELDORA", run.parser.getManufacturer());
  // The colour flag starts as true and the next two as false, so each of these three expectations
  // holds only if the attribute was really read.
  EXPECT_FALSE(run.parser.isColorDevice());
  EXPECT_TRUE(run.parser.supportPrintAndHold());
  EXPECT_TRUE(run.parser.supportTolverning());
}

// The edge cases of the parser, one behaviour each.
TEST(PPDOptionParserTest, AFeatureWithoutTranslationIsNotRecorded) {
  ParseRun run(kSamplePPD);
  EXPECT_FALSE(run.feature("NoText"));
}

TEST(PPDOptionParserTest, AnOptionLineWithoutSlashIsLeftOutAndTheOthersKeepTheirOrder) {
  ParseRun run(kSamplePPD);
  // Plain before Bond is the order of the lines; a list sorted by key would have them the other
  // way round.
  EXPECT_EQ((OptionList{{"Plain", "Plain"}, {"Bond", "Bond"}}), run.options("MediaType"));
}

TEST(PPDOptionParserTest, EnglishBuildsNoTranslationMap) {
  ParseRun run(kSamplePPD, "en");
  EXPECT_EQ("Paper Source", run.display("InputSlot"));
  EXPECT_EQ("Tray 1", run.options("InputSlot")[1].value);
  EXPECT_EQ("General", run.groups["General"]);
  // With "en" the translation map is never filled, so the lookup finds nothing and the texts above
  // come from the PPD's own lines.
  EXPECT_FALSE(run.parser.getLocalizedStringForOption("InputSlot", "InputSlot"));
}

TEST(PPDOptionParserTest, TranslationsOfTheUsersLanguageWithEnglishForTheMissingOnes) {
  ParseRun run(kSamplePPD, "fr");
  EXPECT_EQ("Source du papier", run.display("InputSlot"));
  // The fallback works text by text: Tray1 has a French text, while its two neighbours in the same
  // feature keep the English one.
  EXPECT_EQ((OptionList{{"Auto", "Auto Select"}, {"Tray1", "Bac 1"}, {"Tray2", "Tray 2"}}),
            run.options("InputSlot"));
  EXPECT_EQ("Staple", run.display("StapleJob"));
  EXPECT_EQ("G\xC3\xA9n\xC3\xA9ral", run.groups["General"]);
  EXPECT_EQ("Installable Options", run.groups["InstallableOptions"]);
  EXPECT_EQ(3u, run.services.count("Current PPD Language = fr"));
}

TEST(PPDOptionParserTest, AnEmptyTranslationLineCountsAsMissing) {
  // The added lines hold a "/" with nothing after it. They do reach the translation code, and an
  // empty text taken at its word would leave the option and the feature without a label.
  ParseRun run(kSamplePPD + "*fr.InputSlot Tray2/: \"\"\n*fr.Translation StapleJob/: \"\"\n", "fr");
  EXPECT_EQ("Tray 2", run.options("InputSlot")[2].value);
  EXPECT_EQ("Staple", run.display("StapleJob"));
}

TEST(PPDOptionParserTest, AnEmptyTranslationShowsTheKeyword) {
  ParseRun run(
      "*OpenUI *MediaType/: PickOne\n*DefaultMediaType: Plain\n*MediaType Plain/: \"\"\n"
      "*MediaType Bond/Bond Paper: \"\"\n*CloseUI: *MediaType\n*OpenGroup: Extra/\n");
  // With a "/" but no text, a feature or an option is still recorded and shows its keyword. A
  // group in the same state is not recorded at all, as the last expectation shows.
  EXPECT_EQ("MediaType", run.display("MediaType"));
  EXPECT_EQ((OptionList{{"Plain", "Plain"}, {"Bond", "Bond Paper"}}), run.options("MediaType"));
  EXPECT_EQ("Plain", run.defaultOf("MediaType"));
  EXPECT_TRUE(run.groups.empty());
}

TEST(PPDOptionParserTest, QuotesAroundAnAttributeValueAreRemoved) {
  ParseRun quoted(kSamplePPD);
  EXPECT_EQ("VELDORA", quoted.parser.getManufacturer());
  EXPECT_FALSE(quoted.parser.isColorDevice());
  ParseRun colour(replaced(kSamplePPD, "*ColorDevice: \"false\"", "*ColorDevice: True"));
  EXPECT_TRUE(colour.parser.isColorDevice());
  // Without the attribute line the flag keeps its starting value, which for colour is true.
  ParseRun none(replaced(kSamplePPD, "*ColorDevice: \"false\"\n", ""));
  EXPECT_TRUE(none.parser.isColorDevice());
  // "Yes" does not count as true, and a missing line leaves the flag false. Letter case does not
  // matter for these flags: the sample's "TRUE" is accepted in the first test.
  ParseRun other(
      replaced(replaced(kSamplePPD, "*QNSupportPrintAndHold: True", "*QNSupportPrintAndHold: Yes"),
               "*QNSupportTolverning: \"TRUE\"\n", ""));
  EXPECT_FALSE(other.parser.supportPrintAndHold());
  EXPECT_FALSE(other.parser.supportTolverning());
}

TEST(PPDOptionParserTest, AConstraintBarsOnlyWhileTheInstallableOptionHasThatDefault) {
  // The constraint on Tray2 applies while OptTray2 has the default False. With True the first part
  // no longer equals the default, and Tray2 stays available.
  ParseRun notInstalled(kSamplePPD);
  EXPECT_EQ(Strings{"Tray2"}, notInstalled.barred("InputSlot"));
  EXPECT_EQ(1u,
            notInstalled.services.count("--------- Conflict Option =Tray2 for Feature =InputSlot"));
  ParseRun installed(replaced(kSamplePPD, "*DefaultOptTray2: False", "*DefaultOptTray2: True"));
  EXPECT_TRUE(installed.barred("InputSlot").empty());
  // Unlike the attribute flags, the default is compared with its letter case, so "false" does not
  // equal the constraint's "False".
  ParseRun otherCase(replaced(kSamplePPD, "*DefaultOptTray2: False", "*DefaultOptTray2: false"));
  EXPECT_TRUE(otherCase.barred("InputSlot").empty());
}

TEST(PPDOptionParserTest, AConstraintOfAnInstallableOptionWithoutOpenUIBarsNothing) {
  // OptFold has no "*OpenUI", OptStapler's default is True, and the feature-first
  // constraint names InputSlot before OptTray2.
  ParseRun run(kSamplePPD);
  EXPECT_TRUE(run.barred("StapleJob").empty());
  // If a constraint were read in either direction, the one that names InputSlot first would bar an
  // option of OptTray2 here.
  EXPECT_TRUE(run.barred("OptTray2").empty());
}

TEST(PPDOptionParserTest, TheLaterOfTwoDefaultLinesWins) {
  ParseRun run(kSamplePPD);
  // Defaults are overwritten by later lines, whereas an attribute takes its first occurrence.
  EXPECT_EQ("Bond", run.defaultOf("MediaType"));
}

TEST(PPDOptionParserTest, ALaterOpenUIOfAKeywordReplacesTheRecord) {
  // The second "*OpenUI" starts a new record for Q, which is why the display text is "Second". Its
  // options are then collected from the whole text, so "a" from the first block is found again and
  // stands before "b".
  ParseRun run(
      "*OpenUI *Q/First: PickOne\n*Q a/A: \"\"\n*CloseUI: *Q\n"
      "*OpenUI *Q/Second: PickOne\n*Q b/B: \"\"\n*CloseUI: *Q\n");
  EXPECT_EQ("Second", run.display("Q"));
  // Option lines count wherever they stand.
  EXPECT_EQ((OptionList{{"a", "A"}, {"b", "B"}}), run.options("Q"));
}

TEST(PPDOptionParserTest, KeywordsAndTheLanguageMatchLiterally) {
  // Each feature keyword holds characters that mean something in a regular expression. The lines
  // "*QxMode", "*AA" and "*B" are decoys: read as patterns, "Q.Mode", "A+" and "[B]" would match
  // them and gain an extra option. "Tray(1)" as a pattern would miss its own lines.
  const std::string ppd =
      "*OpenUI *Tray(1)/Tray One: PickOne\n*Tray(1) On/On: \"\"\n*CloseUI: *Tray(1)\n"
      "*OpenUI *Q.Mode/Quality: PickOne\n*Q.Mode Fast/Fast: \"\"\n*QxMode Slow/Slow: \"\"\n"
      "*CloseUI: *Q.Mode\n"
      "*OpenUI *A+/Plus: PickOne\n*A+ p/P: \"\"\n*AA q/Q: \"\"\n*CloseUI: *A+\n"
      "*OpenUI *[B]/Bracket: PickOne\n*[B] r/R: \"\"\n*B s/S: \"\"\n*CloseUI: *[B]\n"
      "*OpenGroup: Later/Later Group\n*Manufacturer: \"VELDORA\"\n"
      "*fr.Translation Q.Mode/Qualit\xC3\xA9: \"\"\n";
  ParseRun run(ppd, "fr");
  EXPECT_EQ((OptionList{{"On", "On"}}), run.options("Tray(1)"));
  EXPECT_EQ((OptionList{{"Fast", "Fast"}}), run.options("Q.Mode"));
  EXPECT_EQ((OptionList{{"p", "P"}}), run.options("A+"));
  EXPECT_EQ((OptionList{{"r", "R"}}), run.options("[B]"));
  EXPECT_EQ("Qualit\xC3\xA9", run.display("Q.Mode"));
  // Group and attribute statements come after the odd keywords, so this also shows that none of
  // those keywords stopped the parse early.
  EXPECT_EQ("Later Group", run.groups["Later"]);
  EXPECT_EQ("VELDORA", run.parser.getManufacturer());
  // "f." would match "*fr." as a pattern; as a language it is literal.
  ParseRun dotted(ppd, "f.");
  EXPECT_EQ("Quality", dotted.display("Q.Mode"));
}

TEST(PPDOptionParserTest, APPDThatIsNotUtf8KeepsItsFeatures) {
  // The literal is broken after \xE9 because a hex escape takes in all hex digits that follow, and
  // the "d" of "dia" is one.
  ParseRun latin1(
      "*LanguageEncoding: ISOLatin1\n*OpenUI *MediaType/Type de m\xE9"
      "dia: PickOne\n"
      "*MediaType Plain/Ordinaire \xE0 l'\xE9tat: \"\"\n*CloseUI: *MediaType\n");
  EXPECT_EQ(
      "Type de m\xC3\xA9"
      "dia",
      latin1.display("MediaType"));
  EXPECT_EQ("Ordinaire \xC3\xA0 l'\xC3\xA9tat", latin1.options("MediaType")[0].value);
  // The second byte of the first character is the ASCII letter "p". Bytes must therefore be
  // converted as pairs; handling each non-ASCII byte alone would leave a stray "p" in the text.
  ParseRun sjis(
      "*LanguageEncoding: JIS83-RKSJ\n*OpenUI *MediaType/\x97p\x8E\x86: PickOne\n"
      "*MediaType Plain/\x95\x81\x92\xCA: \"\"\n*CloseUI: *MediaType\n");
  EXPECT_EQ("\xE7\x94\xA8\xE7\xB4\x99", sjis.display("MediaType"));
  EXPECT_EQ("\xE6\x99\xAE\xE9\x80\x9A", sjis.options("MediaType")[0].value);
  // The byte FF can't occur in UTF-8. It becomes a single U+FFFD, the rest of the line survives,
  // and the statements after it are read as usual.
  ParseRun broken(
      "*LanguageEncoding: UTF-8\n*OpenUI *MediaType/Media \xFF Type: PickOne\n"
      "*MediaType Plain/Plain: \"\"\n*CloseUI: *MediaType\n*OpenGroup: G/Group\n");
  EXPECT_EQ("Media \xEF\xBF\xBD Type", broken.display("MediaType"));
  EXPECT_EQ("Group", broken.groups["G"]);
}

TEST(PPDOptionParserTest, LinesEndAtLfCrLfAndCr) {
  ParseRun lf(kSamplePPD, "fr");
  for (const std::string& end : {std::string("\r\n"), std::string("\r")}) {
    std::string text;
    // Every LF is exchanged for the other line end, so the statements are the same and the results
    // must equal those of the LF run. French is used so that the translation lines are covered
    // too.
    for (char c : kSamplePPD) text += c == '\n' ? end : std::string(1, c);
    ParseRun run(text, "fr");
    EXPECT_EQ(lf.keywords(), run.keywords());
    for (const std::string& k : lf.keywords()) {
      EXPECT_EQ(lf.display(k), run.display(k));
      EXPECT_EQ(lf.options(k), run.options(k));
      EXPECT_EQ(lf.defaultOf(k), run.defaultOf(k));
      EXPECT_EQ(lf.barred(k), run.barred(k));
    }
    EXPECT_EQ(lf.groups, run.groups);
    EXPECT_EQ("VELDORA", run.parser.getManufacturer());
  }
}

TEST(PPDOptionParserTest, WithoutPPDTextEveryParseAnswersNoAndTheMapsStay) {
  ParseRun run(std::nullopt);
  EXPECT_FALSE(run.parsed);
  EXPECT_FALSE(run.defaultsParsed);
  EXPECT_FALSE(run.conflictsParsed);
  EXPECT_TRUE(run.features.empty());
  EXPECT_TRUE(run.parser.isColorDevice());
  EXPECT_FALSE(run.parser.supportPrintAndHold());
  EXPECT_FALSE(run.parser.getManufacturer());
  // An entry placed in the map beforehand shows that a parse without text returns before it clears
  // or changes what the caller passed in.
  run.groups["Kept"] = "Kept";
  EXPECT_FALSE(run.parser.parsePPDAndSaveGroupsTo(run.groups, run.features));
  EXPECT_EQ((PPDGroupMap{{"Kept", "Kept"}}), run.groups);
  // A null callback is a permitted state: the parse answers NO in the same way as for a queue
  // without PPD text.
  PPDOptionParser noCallback(nullptr);
  EXPECT_FALSE(noCallback.parseDefaultOptionAndSaveTo(run.features));
}

TEST(PPDOptionParserTest, EachParseFetchesTheTextAnew) {
  ParseRun run(kSamplePPD);
  // Features, defaults and conflicts are three parses with one fetch each. The conflict parse also
  // takes the defaults, but does not fetch the text a second time for them.
  EXPECT_EQ(3, run.callback.calls);
  EXPECT_EQ(3u, run.services.count("Current PPD Language = en"));
}

TEST(PPDOptionParserTest, FindsAnAttributeAnywhere) {
  // The value ends at the next "*", not at the line end, so "Multi\nLine" stays whole and a CR LF
  // has to be trimmed. Doubled quotes are all removed. A name without a value gives an empty
  // string, while no match gives nothing. The "*" must stand directly before the name, which rules
  // out "*cupsManufacturer", but the place in the line is free, so the occurrence inside the "*%"
  // comment wins.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"*Manufacturer: \"VELDORA\"\n*ModelName: x", "VELDORA"},
      {"*Manufacturer:   VELDORA  \r\n*X: y", "VELDORA"},
      {"*Manufacturer: \"\"VELDORA\"\"", "VELDORA"},
      {"*Manufacturer: \"Multi\nLine\"\n*X: y", "Multi\nLine"},
      {"*Manufacturer:", ""},
      {"*% *Manufacturer: Comment\n*Manufacturer: Real", "Comment"},
      {"*cupsManufacturer: Other\n", std::nullopt},
      {"*Manufacturer \"no colon\"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.second, PPDOptionParser::getPPDAttribute(c.first, "Manufacturer")) << c.first;
  }
}

TEST(PPDOptionParserTest, SplitsOptionLines) {
  struct Case {
    const char* line;
    const char* start;
    bool moveTo;
    Strings parts;
  };
  // The first "/" separates the two parts and later ones belong to the text, as in "A4 / ISO". The
  // text ends at the first colon after the start, so "Ratio 1:2" becomes "Ratio 1"; without a
  // colon it runs to the line end. A start that itself ends in a colon, as for "*OpenGroup:", is
  // not cut there.
  const Case cases[] = {
      {"*OpenUI *PageSize/Page Size: PickOne", "*OpenUI", true, {"PageSize", "Page Size"}},
      {"*OpenUI *PageSize/Page Size: PickOne", "*OpenUI", false, {"*PageSize", "Page Size"}},
      {"  *PageSize A4/A4 (210 x 297): \"x\"", "*PageSize", false, {"A4", "A4 (210 x 297)"}},
      {"*PageSize A4/A4 / ISO: \"x\"", "*PageSize", false, {"A4", "A4 / ISO"}},
      {"*PageSize A4/Ratio 1:2", "*PageSize", false, {"A4", "Ratio 1"}},
      {"*PageSize A4/", "*PageSize", false, {"A4", ""}},
      {"*PageSize A4: \"x\"", "*PageSize", false, {}},
      {"*PageSize: A4/A4", "*PageSize", false, {}},
      {"*PageRegion A4/A4: \"x\"", "*PageSize", false, {}},
      {"*OpenGroup: General/General Options", "*OpenGroup:", false, {"General", "General Options"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.parts, PPDOptionParser::splitPPDOptionString(c.line, c.start, c.moveTo)) << c.line;
  }
}

TEST(PPDOptionParserTest, SplitsTranslationLines) {
  // The start includes the dot after the language, so a "*de." line gives nothing for "*fr.". A
  // missing "/" gives an empty list, but a "/" without text gives three parts with the last one
  // empty.
  const std::pair<const char*, Strings> cases[] = {
      {"*fr.Translation PageSize/Taille: \"\"", {"Translation", "PageSize", "Taille"}},
      {"*fr.PageSize A4/A4 fr: \"\"", {"PageSize", "A4", "A4 fr"}},
      {"*fr.PageSize   A4/A4: \"\"", {"PageSize", "A4", "A4"}},
      {"*fr.PageSize A4/: \"\"", {"PageSize", "A4", ""}},
      {"*fr.PageSize A4: \"\"", {}},
      {"*fr.Translation: \"\"", {}},
      {"*de.PageSize A4/A4: \"\"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.second, PPDOptionParser::splitPPDLocalizationString(c.first, "*fr.")) << c.first;
  }
}

TEST(PPDOptionParserTest, TakesThePPDFormOfTheOSLanguage) {
  FakeFrameServices services;
  PPDOptionParser parser(nullptr);
  const std::pair<const char*, const char*> cases[] = {
      {"zh-Hans", "zh_CN"}, {"zh-Hant", "zh_TW"}, {"nb", "no"}, {"pt-PT", "pt"},
      {"pt-BR", "pt"},      {"fr", "fr"},         {"he", "he"}, {"", ""},
  };
  // The language is changed on the same parser between calls, so it must be read on every call and
  // not once at construction.
  for (const auto& c : cases) {
    services.language = std::string(c.first);
    EXPECT_EQ(c.second, parser.getCurrentPPDLanguage()) << c.first;
  }
  services.language = std::string("ja");
  parser.getCurrentPPDLanguage();
  // No answer from the OS keeps "ja", whereas the empty string in the table above is an answer and
  // is taken over.
  services.language = std::nullopt;
  EXPECT_EQ("ja", parser.getCurrentPPDLanguage());
}

TEST(PPDOptionParserTest, FindsTheOptionLinesOfEveryFeatureInOneReading) {
  // Many features, each with options: the options are found through the
  // keyword index, the same as a search of every line.
  std::string ppd;
  // The names share beginnings: F1 also begins F10 and F100. Only the blank after the keyword
  // keeps the options of F10 out of F1.
  for (int i = 0; i < 300; ++i) {
    std::string k = "F" + std::to_string(i);
    ppd += "*OpenUI *" + k + "/Feature " + std::to_string(i) + ": PickOne\n";
    for (int j = 0; j < 3; ++j) {
      ppd += "*" + k + " o" + std::to_string(j) + "/Option " + std::to_string(j) + ": \"\"\n";
    }
    ppd += "*CloseUI: *" + k + "\n";
  }
  ParseRun run(ppd);
  ASSERT_EQ(300u, run.features.size());
  PPDText text(ppd);
  for (const auto& f : run.features) {
    Strings keys;
    // The plain search over every line serves as the reference for what the keyword index
    // returned. Taking part [0] is possible because every option line built above has a "/".
    for (const std::string& line : PPDOptionParser::serachString(text, {"*" + f.first + " ", {}})) {
      keys.push_back(PPDOptionParser::splitPPDOptionString(line, "*" + f.first, false)[0]);
    }
    Strings got;
    for (const OptionEntry& e : f.second->getOptionValues()) got.push_back(e.key);
    EXPECT_EQ(keys, got) << f.first;
  }
}

}  // namespace
}  // namespace panesuite
