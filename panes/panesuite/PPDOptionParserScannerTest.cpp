// The 10.6 scanning twins: the same features, defaults, groups and barred
// options as the line steps on a PPD with one statement a line.
#include <gtest/gtest.h>

#include "PPDOptionParser.h"
#include "ParserTestSupport.h"

namespace panesuite {
namespace {

using testing::kSamplePPD;
using testing::ParseRun;
using Strings = std::vector<std::string>;

// Runs PPD texts through the parser as OS 10.6 and, for comparison, as other versions, then checks
// what each run recorded. The first test demands equal results from both paths on the sample PPD.
// The others pin how far a scan reaches: where it starts, which occurrence it passes over and
// where a found text ends.
TEST(PPDOptionParserScannerTest, TheTwinsAgreeWithTheLineSteps) {
  for (const char* language : {"en", "fr"}) {
    SCOPED_TRACE(language);
    ParseRun lines(kSamplePPD, language, 10, 5);
    ParseRun scanner(kSamplePPD, language, 10, 6);
    // The option scan logs this message, so its absence shows that the 10.5 run took the line
    // steps and that two different paths are compared.
    EXPECT_EQ(0u, lines.services.count("Rotating at SAME LOCATION", true));
    EXPECT_EQ(lines.keywords(), scanner.keywords());
    for (const std::string& k : lines.keywords()) {
      SCOPED_TRACE(k);
      EXPECT_EQ(lines.display(k), scanner.display(k));
      EXPECT_EQ(lines.options(k), scanner.options(k));
      EXPECT_EQ(lines.defaultOf(k), scanner.defaultOf(k));
      EXPECT_EQ(lines.barred(k), scanner.barred(k));
    }
    EXPECT_EQ(lines.groups, scanner.groups);
    EXPECT_EQ(lines.parser.getManufacturer(), scanner.parser.getManufacturer());
    EXPECT_TRUE(lines.conflictsParsed);
    EXPECT_FALSE(scanner.conflictsParsed);
    // Equal lists could both be empty; this makes sure that something was barred although the step
    // answered NO.
    EXPECT_EQ(Strings{"Tray2"}, scanner.barred("InputSlot"));
  }
}

TEST(PPDOptionParserScannerTest, OnlyTenSixTakesTheTwins) {
  // An option line before its "*OpenUI": the line steps take it, the twin
  // starts after the "*OpenUI" line.
  const std::string ppd = "*Q a/A: \"\"\n*OpenUI *Q/Q: PickOne\n*Q b/B: \"\"\n*CloseUI: *Q\n";
  // The twins depend on exactly 10.6, so a later 10.x, another major version with minor 6 and 0.0
  // must all take the line steps.
  const std::pair<int, int> others[] = {{10, 5}, {10, 7}, {11, 6}, {0, 0}};
  for (const auto& v : others) {
    ParseRun run(ppd, "en", v.first, v.second);
    EXPECT_EQ(2u, run.options("Q").size()) << v.first << "." << v.second;
  }
  ParseRun tenSix(ppd, "en", 10, 6);
  EXPECT_EQ((OptionList{{"b", "B"}}), tenSix.options("Q"));
  EXPECT_EQ(1u, tenSix.services.count("Rotating at SAME LOCATION, so returning. Feature =Q"));
}

TEST(PPDOptionParserScannerTest, TheOptionTwinSkipsAnOccurrenceThatRunsIntoAnOpenUI) {
  // The constraint ends in "*Q " without a colon, so the text from there to the next ":" runs on
  // into "*OpenUI *R/R". Read as an option line, it would give Q a second entry with the text "R".
  const std::string ppd =
      "*OpenUI *Q/Q: PickOne\n*Q a/A: \"\"\n*CloseUI: *Q\n"
      "*UIConstraints: *OptX True *Q \n*OpenUI *R/R: PickOne\n*R c/C: \"\"\n";
  ParseRun run(ppd, "en", 10, 6);
  EXPECT_EQ((OptionList{{"a", "A"}}), run.options("Q"));
  EXPECT_EQ((OptionList{{"c", "C"}}), run.options("R"));
}

TEST(PPDOptionParserScannerTest, TheSearchTwinCollectsEveryOccurrenceUpToItsColon) {
  // The search resumes after the text it took, so in "*fr.A *fr.B: y" the second occurrence is
  // swallowed by the first. Without a further colon the text runs to the end, as "*fr.Q" does.
  const std::pair<const char*, Strings> cases[] = {
      {"*fr.A b/c: \"\"\n*fr.D e/f: x", {"*fr.A b/c", "*fr.D e/f"}},
      {"x *fr.A b/c: *fr.Q", {"*fr.A b/c", "*fr.Q"}},
      {"*fr.A *fr.B: y", {"*fr.A *fr.B"}},
      {"no match", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.second, PPDOptionParser::serachStringUsingScanner(c.first, "*fr.")) << c.first;
  }
  EXPECT_TRUE(PPDOptionParser::serachStringUsingScanner("abc", "").empty());
}

TEST(PPDOptionParserScannerTest, TheDefaultTwinReadsUpToTheNextStar) {
  ParseRun run(
      "*OpenUI *Q/Q: PickOne\n*Q a/A: \"\"\n*Q b/B: \"\"\n*DefaultQ:  b \r\n*CloseUI: *Q\n", "en",
      10, 6);
  EXPECT_EQ("b", run.defaultOf("Q"));
}

TEST(PPDOptionParserScannerTest, TheGroupTwinTrimsKeywordAndText) {
  // An untrimmed "Paper " would be a different key of the group map.
  ParseRun run("*OpenGroup:  Paper /Paper Handling \n*CloseGroup: Paper\n", "en", 10, 6);
  EXPECT_EQ((PPDGroupMap{{"Paper", "Paper Handling"}}), run.groups);
}

}  // namespace
}  // namespace panesuite
