// Input trays from the configuration answer.
#include <gtest/gtest.h>

#include "NPATestAnswers.h"
#include "RDCInputParser.h"

using namespace npatest;

namespace {

// Tray t, entry e: the fixed ID and, unless empty, the name.
std::vector<TreeItem> entry(int t, int e, int id, const std::string& name = "") {
  // entry(2, 1, 131, "Bypass") puts 131 at 1.2.1.2.5.1.1.1 and the name at 1.2.1.2.5.1.1.3.
  std::string at = "1.2.1." + std::to_string(t) + ".5." + std::to_string(e) + ".1.";
  std::vector<TreeItem> items{integerAt(at + "1", static_cast<unsigned long>(id))};
  if (!name.empty()) items.push_back(stringAt(at + "3", name));
  return items;
}

// Order is kept, and it matters: the tree writes siblings as they first appear, and the counters
// accept only rising numbers.
std::vector<TreeItem> join(std::initializer_list<std::vector<TreeItem>> parts) {
  std::vector<TreeItem> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The two results are kept apart because parsing can succeed while the trays are still not
// available.
struct Parsed {
  int parse = -1;
  int get = -1;
  OptionMap trays;
};

Parsed parseTrays(const std::vector<TreeItem>& items) {
  RDCInputParser parser;
  Data answer = toData(containerAnswer(tree(items)));
  Parsed p;
  p.parse = parser.parseData(&answer, RDC_COMMAND);
  p.get = parser.getTrays(p.trays);
  return p;
}

struct IdCase {
  const char* name;
  int id;
  bool accepted;
};

void PrintTo(const IdCase& c, std::ostream* os) {
  *os << c.name;
}

class TrayIdentifiers : public ::testing::TestWithParam<IdCase> {};

// A rejected ID does not make the answer invalid: both calls return 0, and only the key of the
// stored name differs.
TEST_P(TrayIdentifiers, AreCollectedOnlyWhenAccepted) {
  Parsed p = parseTrays(entry(1, 1, GetParam().id, "Tray"));
  EXPECT_EQ(p.parse, 0);
  EXPECT_EQ(p.get, 0);
  if (GetParam().accepted)
    EXPECT_EQ(p.trays, (OptionMap{{GetParam().id, "Tray"}}));
  else  // the name still arrives, under 0
    EXPECT_EQ(p.trays, (OptionMap{{0, "Tray"}}));
}

// 0, 6, 127 and 133 lie just outside the two accepted ranges, 1 to 5 and 128 to 132.
INSTANTIATE_TEST_SUITE_P(
    Ids, TrayIdentifiers,
    ::testing::Values(IdCase{"Id0", 0, false}, IdCase{"Tray1", 1, true}, IdCase{"Tray2", 2, true},
                      IdCase{"Tray3", 3, true}, IdCase{"Tray4", 4, true}, IdCase{"Tray5", 5, true},
                      IdCase{"Id6", 6, false}, IdCase{"Id7", 7, false}, IdCase{"Id127", 127, false},
                      IdCase{"Id128", 128, true}, IdCase{"ManualEnvelope129", 129, true},
                      IdCase{"EnvelopeFeeder130", 130, true},
                      IdCase{"MultipurposeFeeder131", 131, true}, IdCase{"Id132", 132, true},
                      IdCase{"Id133", 133, false}, IdCase{"Id255", 255, false}),
    CaseName());

TEST(RDCInputParser, TwoTraysWithOneEntryEach) {
  Parsed p = parseTrays(join({entry(1, 1, 2, "Tray 2"), entry(2, 1, 131, "Bypass")}));
  EXPECT_EQ(p.get, 0);
  EXPECT_EQ(p.trays, (OptionMap{{2, "Tray 2"}, {131, "Bypass"}}));
}

TEST(RDCInputParser, EntryWithoutNameGivesAnEmptyName) {
  Parsed p = parseTrays(entry(1, 1, 130));
  EXPECT_EQ(p.trays, (OptionMap{{130, ""}}));
}

// The second ID finds its key already present and changes nothing; the second name then overwrites
// the first.
TEST(RDCInputParser, SameIdTwiceKeepsOneEntryWithTheLaterName) {
  Parsed p = parseTrays(join({entry(1, 1, 3, "Upper"), entry(2, 1, 3, "Lower")}));
  EXPECT_EQ(p.trays, (OptionMap{{3, "Lower"}}));
}

// The entry count of tray 1 reaches 2 on a level that is dropped when the walk leaves it. If it
// carried over, entry 1 of tray 2 would not be the next number and C would be lost.
TEST(RDCInputParser, EntriesRestartForEveryTray) {
  Parsed p = parseTrays(join(
      {entry(1, 1, 1, "A"), entry(1, 2, 128, "B"), entry(2, 1, 2, "C"), entry(2, 2, 129, "D")}));
  EXPECT_EQ(p.trays, (OptionMap{{1, "A"}, {2, "C"}, {128, "B"}, {129, "D"}}));
}

// In the first answer the counters wait for tray 2, so tray 3 leaves the item number at 1 and its
// paths match nothing. In the second, entry 3 is skipped in the same way because entry 2 never
// came.
TEST(RDCInputParser, TraysAfterAGapAreNotCollected) {
  Parsed p = parseTrays(join({entry(1, 1, 2, "Tray 2"), entry(3, 1, 4, "Tray 4")}));
  EXPECT_EQ(p.trays, (OptionMap{{2, "Tray 2"}}));
  p = parseTrays(join({entry(1, 1, 2, "Tray 2"), entry(1, 3, 4, "Tray 4")}));
  EXPECT_EQ(p.trays, (OptionMap{{2, "Tray 2"}}));
}

// 1.2.10 passes the parser's substring test for 1.2.1 and is walked, but the counters compare
// whole paths, so its ID is not taken. The section itself is present, so the result is 0 with an
// empty map.
TEST(RDCInputParser, ItemsOutsideTheEntryPathsAreIgnored) {
  Parsed p = parseTrays({integerAt("1.2.1.1.5.1.1.2", 3), integerAt("1.2.1.1.1", 4),
                         integerAt("1.2.10.1.5.1.1.1", 5), integerAt("1.3.1.1.5.1.1.1", 2),
                         containerAt("1.2.1.1.5.1")});
  EXPECT_EQ(p.get, 0);
  EXPECT_TRUE(p.trays.empty());
}

// The answer parses well but has only the duplex item, so getTrays returns before it touches the
// caller's map.
TEST(RDCInputParser, AnswerWithoutInputSectionLeavesTheTraysOut) {
  RDCInputParser parser;
  Data answer = toData(containerAnswer(tree({integerAt("1.2.4.1", 1)})));
  EXPECT_EQ(parser.parseData(&answer, RDC_COMMAND), 0);
  OptionMap trays{{9, "kept"}};
  EXPECT_EQ(parser.getTrays(trays), NOT_AVAILABLE);
  EXPECT_EQ(trays, (OptionMap{{9, "kept"}}));
}

// An empty section counts as seen, which is what separates a device without trays from an answer
// that says nothing about them.
TEST(RDCInputParser, EmptyInputSectionMeansNoTrays) {
  Parsed p = parseTrays({containerAt("1.2.1")});
  EXPECT_EQ(p.get, 0);
  EXPECT_TRUE(p.trays.empty());
}

// The parser object is reused, so tray 2 from the first answer must be gone after the second.
TEST(RDCInputParser, EachAnswerStartsFromNothing) {
  RDCInputParser parser;
  Data first = toData(containerAnswer(tree(entry(1, 1, 2, "Tray 2"))));
  Data second = toData(containerAnswer(tree(entry(1, 1, 3, "Tray 3"))));
  parser.parseData(&first, RDC_COMMAND);
  parser.parseData(&second, RDC_COMMAND);
  OptionMap trays;
  EXPECT_EQ(parser.getTrays(trays), 0);
  EXPECT_EQ(trays, (OptionMap{{3, "Tray 3"}}));
}

TEST(RDCInputParser, BrokenAnswerLeavesTheTraysOut) {
  RDCInputParser parser;
  std::string answer = containerAnswer(tree(entry(1, 1, 2, "Tray 2")));
  // The last 6 bytes are the name and the 2 before them its length, so this sets the high byte: 00
  // 06 becomes 7F 06, or 32518.
  answer[answer.size() - 8] = 0x7F;  // the name's length, far past the answer
  Data d = toData(answer);
  EXPECT_EQ(parser.parseData(&d, RDC_COMMAND), INVALID_RESPONSE_DATA_ERROR);
  OptionMap trays;
  // The tray ID ahead of the broken name is intact, yet the failed parse withholds the whole list.
  EXPECT_EQ(parser.getTrays(trays), NOT_AVAILABLE);
  EXPECT_TRUE(trays.empty());
}

TEST(RDCInputParser, BeforeAnyAnswerNothingIsKnown) {
  RDCInputParser parser;
  OptionMap trays;
  EXPECT_EQ(parser.getTrays(trays), NOT_AVAILABLE);
}

}  // namespace
