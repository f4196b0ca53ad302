// Output bins and finishers from the configuration answer.
#include <gtest/gtest.h>

#include "NPATestAnswers.h"
#include "RDCOutputParser.h"

using namespace npatest;

namespace {

// Builds configuration answers from lists of path and value items, runs them through a fresh
// RDCOutputParser and checks the two maps it hands out. binEntry makes the items of one bin entry,
// and parseOutput does the parse and both getter calls and returns everything in a Parsed. The
// cases cover the ID range, the finishing values, several bins and answers without bins. Paths
// have the form entryPath(2, 1) = "1.2.2.2.5.1".
std::string entryPath(int b, int e) {
  return "1.2.2." + std::to_string(b) + ".5." + std::to_string(e);
}

// Bin b, entry e: the fixed ID and, unless empty, the name.
std::vector<TreeItem> binEntry(int b, int e, int id, const std::string& name = "") {
  std::vector<TreeItem> items{integerAt(entryPath(b, e) + ".1.1", static_cast<unsigned long>(id))};
  // An empty name adds no name item at all, so such a bin is known by its ID only.
  if (!name.empty()) items.push_back(stringAt(entryPath(b, e) + ".1.3", name));
  return items;
}

struct Parsed {
  // The results start at -1 so that an expected 0 can only come from the parser.
  int parse = -1;
  int bins = -1, finishers = -1;
  OptionMap binMap, finisherMap;
};

Parsed parseOutput(std::vector<TreeItem> items, std::initializer_list<TreeItem> more = {}) {
  // The extra items go behind the bins' own.
  items.insert(items.end(), more.begin(), more.end());
  RDCOutputParser parser;
  Data answer = toData(containerAnswer(tree(items)));
  // The parser ends with this function; the maps in Parsed are filled before that and stay usable.
  Parsed p;
  p.parse = parser.parseData(&answer, RDC_COMMAND);
  p.bins = parser.getBins(p.binMap);
  p.finishers = parser.getFinishers(p.finisherMap);
  return p;
}

TEST(RDCOutputParser, BinWithStapler) {
  Parsed p = parseOutput(binEntry(1, 1, 2, "Main"), {integerAt(entryPath(1, 1) + ".3.9", 1)});
  EXPECT_EQ(p.parse, 0);
  EXPECT_EQ(p.bins, 0);
  EXPECT_EQ(p.binMap, (OptionMap{{2, "Main"}}));
  EXPECT_EQ(p.finishers, 0);
  EXPECT_EQ(p.finisherMap, (OptionMap{{1, "1"}}));
}

class BinIdentifiers : public ::testing::TestWithParam<int> {};

TEST_P(BinIdentifiers, ZeroToSixteenAreCollected) {
  Parsed p = parseOutput(binEntry(1, 1, GetParam(), "Bin"));
  EXPECT_EQ(p.binMap, (OptionMap{{GetParam(), "Bin"}}));
}

// Range leaves out its end, so the IDs run from 0 to 16, the highest one takeInteger accepts.
INSTANTIATE_TEST_SUITE_P(Ids, BinIdentifiers, ::testing::Range(0, 17));

TEST(RDCOutputParser, IdsAboveSixteenAreNotCollected) {
  // 17 is the first ID above the limit. 0xFFFFFFFF is -1 as a 32-bit int and is turned away by the
  // cast to unsigned in takeInteger.
  for (unsigned long id : {17ul, 255ul, 0xFFFFFFFFul}) {
    Parsed p = parseOutput(
        {integerAt(entryPath(1, 1) + ".1.1", id, 4), stringAt(entryPath(1, 1) + ".1.3", "Bin")});
    // No fixed ID was set, so the name that follows is filed under 0.
    EXPECT_EQ(p.binMap, (OptionMap{{0, "Bin"}})) << id;
  }
}

struct FinisherCase {
  const char* name;
  std::string suffix;  // after the entry's path, or the bin's own ".1"
  bool ofBin;
  unsigned long value;
  OptionMap expected;
};

// GoogleTest calls this to show a parameter in its messages; without it the struct would be
// printed as raw bytes.
void PrintTo(const FinisherCase& c, std::ostream* os) {
  *os << c.name;
}

class Finishers : public ::testing::TestWithParam<FinisherCase> {};

TEST_P(Finishers, TheirValuesBecomeTheFinisherMap) {
  const FinisherCase& c = GetParam();
  // Gives "1.2.2.1.1" for the bin's own value and, for a staple item, "1.2.2.1.5.1.3.9".
  std::string path = c.ofBin ? "1.2.2.1" + c.suffix : entryPath(1, 1) + c.suffix;
  Parsed p = parseOutput(binEntry(1, 1, 1), {integerAt(path, c.value)});
  EXPECT_EQ(p.finishers, 0);
  EXPECT_EQ(p.finisherMap, c.expected);
}

// An entry's finishing value counts from 1 upwards, while a bin's own value counts only at exactly
// 20 or 22, so 21 between them is tried as well. Cases with an empty map still expect result 0
// from getFinishers, because the bin entry makes the output section present.
INSTANTIATE_TEST_SUITE_P(
    Values, Finishers,
    ::testing::Values(FinisherCase{"Staple", ".3.9", false, 1, {{1, "1"}}},
                      FinisherCase{"Fold", ".3.8", false, 3, {{2, "3"}}},
                      FinisherCase{"HolePunch", ".3.10", false, 2, {{3, "2"}}},
                      FinisherCase{"Offset", ".3.11", false, 7, {{4, "7"}}},
                      FinisherCase{"StapleZero", ".3.9", false, 0, {}},
                      FinisherCase{"HolePunchZero", ".3.10", false, 0, {}},
                      FinisherCase{"BinValue20IsAFolder", ".1", true, 20, {{2, "20"}}},
                      FinisherCase{"BinValue22IsAFolder", ".1", true, 22, {{2, "22"}}},
                      FinisherCase{"BinValue21IsNot", ".1", true, 21, {}},
                      FinisherCase{"BinValue1IsNot", ".1", true, 1, {}},
                      FinisherCase{"UnknownItem", ".3.12", false, 5, {}}),
    CaseName());

TEST(RDCOutputParser, NegativeFinishingValuesAreNotCounted) {
  // The value reaches takeFinisher as -1, fails the check for more than 0 and is not stored.
  Parsed p = parseOutput(binEntry(1, 1, 1), {integerAt(entryPath(1, 1) + ".3.9", 0xFFFFFFFF, 4)});
  EXPECT_TRUE(p.finisherMap.empty());
}

TEST(RDCOutputParser, LaterBinsValueWins) {
  std::vector<TreeItem> items = binEntry(1, 1, 2, "Upper");
  for (const TreeItem& i : binEntry(2, 1, 3, "Lower")) items.push_back(i);
  // Both bins give an offset value; key 4 is written with "1" and then overwritten with "2", while
  // the bins keep separate keys.
  Parsed p = parseOutput(
      items, {integerAt(entryPath(1, 1) + ".3.11", 1), integerAt(entryPath(2, 1) + ".3.11", 2)});
  EXPECT_EQ(p.binMap, (OptionMap{{2, "Upper"}, {3, "Lower"}}));
  EXPECT_EQ(p.finisherMap, (OptionMap{{4, "2"}}));
}

TEST(RDCOutputParser, AllFourFinishersOfOneDevice) {
  std::vector<TreeItem> items = binEntry(1, 1, 1, "Standard");
  for (const TreeItem& i : binEntry(2, 1, 2, "Finisher")) items.push_back(i);
  for (const TreeItem& i : binEntry(2, 2, 3, "Finisher 2")) items.push_back(i);
  // The fold value 22 is bin 2's own item, the staple value sits in its first entry and the hole
  // punch value in its second. All of them end up in one map together with bin 1's offset.
  Parsed p = parseOutput(
      items, {integerAt("1.2.2.2.1", 22), integerAt(entryPath(2, 1) + ".3.9", 1),
              integerAt(entryPath(2, 2) + ".3.10", 4), integerAt(entryPath(1, 1) + ".3.11", 1)});
  EXPECT_EQ(p.binMap, (OptionMap{{1, "Standard"}, {2, "Finisher"}, {3, "Finisher 2"}}));
  EXPECT_EQ(p.finisherMap, (OptionMap{{1, "1"}, {2, "22"}, {3, "4"}, {4, "1"}}));
}

TEST(RDCOutputParser, BinsWithoutFinishingLeaveTheCallersMap) {
  Parsed p = parseOutput(binEntry(1, 1, 1, "Standard"));
  EXPECT_EQ(p.finishers, 0);
  EXPECT_TRUE(p.finisherMap.empty());
  RDCOutputParser parser;
  Data answer = toData(containerAnswer(tree(binEntry(1, 1, 1))));
  parser.parseData(&answer, RDC_COMMAND);
  // Key 9 is no finisher number, so it can only survive if getFinishers leaves the map alone.
  OptionMap finishers{{9, "kept"}};
  EXPECT_EQ(parser.getFinishers(finishers), 0);
  EXPECT_EQ(finishers, (OptionMap{{9, "kept"}}));
}

TEST(RDCOutputParser, BinsAfterAGapAreNotCollected) {
  std::vector<TreeItem> items = binEntry(1, 1, 1, "Standard");
  for (const TreeItem& i : binEntry(3, 1, 4, "Far")) items.push_back(i);
  Parsed p = parseOutput(items, {integerAt(entryPath(3, 1) + ".3.9", 1)});
  EXPECT_EQ(p.binMap, (OptionMap{{1, "Standard"}}));
  EXPECT_TRUE(p.finisherMap.empty());
}

TEST(RDCOutputParser, AnswerWithoutOutputSectionLeavesBinsAndFinishersOut) {
  // The first path is shaped like a bin entry's fixed ID but lies under 1.2.1. The answer itself
  // parses; only the getters report that there is nothing to give.
  Parsed p = parseOutput({integerAt("1.2.1.1.5.1.1.1", 2), integerAt("1.2.4.1", 1)});
  EXPECT_EQ(p.parse, 0);
  EXPECT_EQ(p.bins, NOT_AVAILABLE);
  EXPECT_EQ(p.finishers, NOT_AVAILABLE);
}

TEST(RDCOutputParser, BeforeAnyAnswerNothingIsKnown) {
  RDCOutputParser parser;
  OptionMap m;
  EXPECT_EQ(parser.getBins(m), NOT_AVAILABLE);
  EXPECT_EQ(parser.getFinishers(m), NOT_AVAILABLE);
}

}  // namespace
