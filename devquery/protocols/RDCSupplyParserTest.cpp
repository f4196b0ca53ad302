// Supply records from the supplies answer, with the names in UTF-8.
#include <gtest/gtest.h>

#include "NPATestAnswers.h"
#include "RDCGenInfoParser.h"
#include "RDCSupplyParser.h"

using namespace npatest;

namespace {

// Feeds RDCSupplyParser with supplies answers and checks the records it lends out. Most answers
// are built from path and value items: supply() gives one supply, withCodePage() joins several
// behind the code page, and the SupplyParsing fixture parses the result. The broken answers are
// put together from raw elements instead, because their length and count fields have to disagree
// with the content. Paths look like at(2, 15) = "1.2.8.2.1.15", the capacity of supply 2.
std::string at(int n, int item) {
  return "1.2.8." + std::to_string(n) + ".1." + std::to_string(item);
}

// Supply n with fixed ID, name, type, capacity and level.
std::vector<TreeItem> supply(int n, int id, const std::string& name, int type, int capacity,
                             int level) {
  return {integerAt(at(n, 1), static_cast<unsigned long>(id)), stringAt(at(n, 3), name),
          integerAt(at(n, 7), static_cast<unsigned long>(type)),
          integerAt(at(n, 15), static_cast<unsigned long>(capacity), 4),
          integerAt(at(n, 16), static_cast<unsigned long>(level), 4)};
}

std::vector<TreeItem> withCodePage(int codePage,
                                   std::initializer_list<std::vector<TreeItem>> parts) {
  std::vector<TreeItem> all;
  // A negative code page leaves the item out, which is not the same as sending 0.
  if (codePage >= 0) all.push_back(integerAt("1.1.1.1", static_cast<unsigned long>(codePage), 2));
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class SupplyParsing : public ::testing::Test {
 protected:
  // Items go through tree() and containerAnswer(); parseBytes takes an answer that is already
  // complete.
  int parse(const std::vector<TreeItem>& items) { return parseBytes(containerAnswer(tree(items))); }
  int parseBytes(const std::string& bytes) {
    Data d = toData(bytes);
    return parser.parseData(&d, SUPPLY_COMMAND);
  }
  // The pointers in the returned list belong to the fixture's parser, so they must be used before
  // the next parse.
  SupplyList records(int expectedResult = 0) {
    SupplyList list;
    // An ASSERT cannot stand here, since GoogleTest allows it only in functions returning void.
    EXPECT_EQ(parser.getSupplyInfo(list), expectedResult);
    return list;
  }

  // Has to stay declared before the parser, which is given its address and must not outlive it.
  RDCGenInfoParser genInfo;
  RDCSupplyParser parser{&genInfo};
};

TEST_F(SupplyParsing, TwoSuppliesInTheirOrder) {
  EXPECT_EQ(parse(withCodePage(106, {supply(1, 1, "Toner", 1, 20000, 15000),
                                     supply(2, 16, "Drum", 4, 60000, 24000)})),
            0);
  SupplyList list = records();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->fixedID, 1);
  EXPECT_EQ(list[0]->name, "Toner");
  EXPECT_EQ(list[0]->supplyType, 1);
  EXPECT_EQ(list[0]->maxCapacity, 20000);
  EXPECT_EQ(list[0]->currentLevel, 15000);
  EXPECT_EQ(list[1]->fixedID, 16);
  EXPECT_EQ(list[1]->name, "Drum");
  EXPECT_EQ(list[1]->supplyType, 4);
  EXPECT_EQ(list[1]->maxCapacity, 60000);
  EXPECT_EQ(list[1]->currentLevel, 24000);
  for (const supplyInfo_* s : list) {
    EXPECT_EQ(s->text2, "");
    // Items 5, 6, 12, 13 and 14 are not sent, so their fields keep the values a new record starts
    // with.
    EXPECT_EQ(s->value6 + s->value12 + s->value13 + s->value14, 0);
  }
}

TEST_F(SupplyParsing, EveryFieldOfTheRecord) {
  // Nearly every item has a value of its own, so a field filled from the wrong item would show.
  // Item 17 belongs to no field and is read past.
  EXPECT_EQ(parse({integerAt(at(1, 1), 2), stringAt(at(1, 3), "Cyan"), stringAt(at(1, 5), "TK-1"),
                   integerAt(at(1, 6), 6), integerAt(at(1, 7), 3), integerAt(at(1, 12), 12),
                   integerAt(at(1, 13), 13), integerAt(at(1, 14), 14), integerAt(at(1, 15), 100),
                   integerAt(at(1, 16), 40), integerAt(at(1, 17), 99)}),
            0);
  SupplyList list = records();
  ASSERT_EQ(list.size(), 1u);
  const supplyInfo_& s = *list[0];
  EXPECT_EQ(s.fixedID, 2);
  EXPECT_EQ(s.name, "Cyan");
  EXPECT_EQ(s.text2, "TK-1");
  EXPECT_EQ(s.value6, 6);
  EXPECT_EQ(s.supplyType, 3);
  EXPECT_EQ(s.value12, 12);
  EXPECT_EQ(s.value13, 13);
  EXPECT_EQ(s.value14, 14);
  EXPECT_EQ(s.maxCapacity, 100);
  EXPECT_EQ(s.currentLevel, 40);
}

struct CodePageCase {
  const char* name;
  int codePage;  // -1: the answer gives none
  std::string received;
  std::string stored;
};

// Lets GoogleTest print the case by its name instead of dumping the struct's bytes.
void PrintTo(const CodePageCase& c, std::ostream* os) {
  *os << c.name;
}

class SupplyNames : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(SupplyNames, AreStoredInUtf8) {
  // This fixture has no parsers of its own, so each case starts with a new pair.
  RDCGenInfoParser genInfo;
  RDCSupplyParser parser(&genInfo);
  const CodePageCase& c = GetParam();
  Data d =
      toData(containerAnswer(tree(withCodePage(c.codePage, {supply(1, 1, c.received, 1, 1, 1)}))));
  ASSERT_EQ(parser.parseData(&d, SUPPLY_COMMAND), 0);
  SupplyList list;
  ASSERT_EQ(parser.getSupplyInfo(list), 0);
  // Stops the test here if there is no record, as list[0] is read next.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->name, c.stored);
}

// The first name is split after \xC8 because a hex escape takes in all hex digits that follow, and
// the "e" of "ern" is one. In the last cases the name stays as received: there is no code page,
// the converted text does not fit (0xCD is one byte in code page 850 but three in UTF-8), or a
// Shift-JIS lead byte has no second byte.
INSTANTIATE_TEST_SUITE_P(
    CodePages, SupplyNames,
    ::testing::Values(CodePageCase{"Iso8859_2", 5,
                                   "\xC8"
                                   "ern\xFD toner",
                                   "Černý toner"},
                      CodePageCase{"ShiftJis", 17, "\x83\x67\x83\x69\x81\x5B", "トナー"},
                      CodePageCase{"Cp850", 2009, "Resttonerbeh\x84lter", "Resttonerbehälter"},
                      CodePageCase{"Utf8", 106, "Tóner negro", "Tóner negro"},
                      CodePageCase{"NoCodePageKeepsTheBytes", -1, "Beh\x84lter", "Beh\x84lter"},
                      CodePageCase{"Cp850ThatDoesNotFitStaysAsReceived", 2009, "\xCD\xCD\xCD",
                                   "\xCD\xCD\xCD"},
                      CodePageCase{"InvalidShiftJisStaysAsReceived", 17, "\x83", "\x83"}),
    CaseName());

TEST_F(SupplyParsing, SuppliesAfterAGapGetNoRecord) {
  // After supply 1 the parser waits for 1.2.8.2. Supply 3 gets no record, and its items do not
  // match the path of supply 1, so they do not overwrite that record either.
  EXPECT_EQ(parse(withCodePage(
                106, {supply(1, 1, "Toner", 1, 100, 50), supply(3, 16, "Drum", 4, 100, 50)})),
            0);
  SupplyList list = records();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->fixedID, 1);
  EXPECT_EQ(list[0]->name, "Toner");
}

TEST_F(SupplyParsing, ContainerNineAfterTheSuppliesAddsAnEmptyRecord) {
  // The level that holds 1.2.8 and 1.2.9 has counted no supply itself, as the supplies were
  // counted one level deeper. Container 1.2.9 therefore adds a third record, but it is not walked
  // into, so the 5 inside is never read.
  EXPECT_EQ(parse(withCodePage(106, {supply(1, 1, "Toner", 1, 100, 50),
                                     supply(2, 16, "Drum", 4, 100, 50),
                                     {containerAt("1.2.9"), integerAt("1.2.9.1.1", 5)}})),
            0);
  SupplyList list = records();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1]->name, "Drum");
  EXPECT_EQ(list[2]->fixedID, 0);
  EXPECT_EQ(list[2]->name, "");
  EXPECT_EQ(list[2]->maxCapacity, 0);
}

TEST_F(SupplyParsing, ContainerNineBeforeTheSuppliesTakesTheFirstSupply) {
  EXPECT_EQ(parse(withCodePage(106, {{containerAt("1.2.9")},
                                     supply(1, 1, "Toner", 1, 100, 50),
                                     supply(2, 16, "Drum", 4, 100, 50)})),
            0);
  SupplyList list = records();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->name, "Toner");
  EXPECT_EQ(list[1]->name, "Drum");
}

TEST_F(SupplyParsing, SecondAnswerReplacesTheRecords) {
  parse(withCodePage(106, {supply(1, 1, "Old", 1, 100, 10), supply(2, 16, "Old 2", 4, 100, 10)}));
  // The second answer has fewer supplies, so a leftover of the first would show in the size of the
  // list.
  EXPECT_EQ(parse(withCodePage(106, {supply(1, 2, "New", 2, 100, 90)})), 0);
  SupplyList list = records();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->name, "New");
}

TEST_F(SupplyParsing, AnswerWithoutSuppliesLeavesTheCallersList) {
  // Container 1.2.7 is not walked into, so the answer parses without giving a record.
  EXPECT_EQ(parse(withCodePage(106, {{integerAt("1.2.7.1", 1)}})), 0);
  supplyInfo_ kept;
  // The address of a local record marks the list; it must still be there after a call that has
  // nothing to lend.
  SupplyList list{&kept};
  EXPECT_EQ(parser.getSupplyInfo(list), 0);
  EXPECT_EQ(list, SupplyList{&kept});
}

TEST_F(SupplyParsing, ItemsBeforeAnyRecordAreReadPast) {
  // With no supply counted yet the level's number is 0, so these paths would match the expected
  // base 1.2.8.0.1. and only the check for a null record makes the parser pass over them.
  EXPECT_EQ(parse({integerAt("1.2.8.0.1.1", 3), stringAt("1.2.8.0.1.3", "Stray")}), 0);
  EXPECT_TRUE(records().empty());
}

// Answers whose fields point past their bytes: the parse fails, no record
// of an earlier answer stays, nothing is read outside the answer.
std::string nameClaiming(int length) {
  // Only a length of 5 agrees with the five bytes of "Toner" that follow.
  return be(3, 1) + be(2, 1) + be(static_cast<unsigned long>(length), 2) + "Toner";
}

// The supplies section around supply 1's ".1" container (given as bytes)
// and a whole supply 2 behind it.
std::string suppliesAround(const std::string& firstSupplyItems) {
  // Supply 2 is complete and lies directly behind supply 1, so a name claiming too much runs into
  // real bytes before the answer ends.
  std::string second = container(2, {container(1, {intItem(1, 16), strItem(3, "Drum")})});
  return container(1, {container(1, {container(1, {intItem(1, 106, 2)})}),
                       container(2, {container(8, {container(1, {firstSupplyItems}), second})})});
}

std::string withCount(std::string element, int count) {
  // Overwrites the two count bytes, high byte first: 40 becomes 0x00 0x28. The element is a copy
  // and must have at least four bytes.
  element[2] = static_cast<char>(count >> 8);
  element[3] = static_cast<char>(count & 0xFF);
  return element;
}

struct BrokenCase {
  const char* name;
  std::string root;
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.name;
}

class BrokenSupplies : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSupplies, FailTheParseAndKeepNoRecord) {
  RDCGenInfoParser genInfo;
  RDCSupplyParser parser(&genInfo);
  // A good answer comes first so that there is a record which the broken one has to remove.
  Data good = toData(containerAnswer(tree(withCodePage(106, {supply(1, 1, "Toner", 1, 100, 50)}))));
  ASSERT_EQ(parser.parseData(&good, SUPPLY_COMMAND), 0);
  Data broken = toData(containerAnswer(GetParam().root));
  EXPECT_EQ(parser.parseData(&broken, SUPPLY_COMMAND), INVALID_RESPONSE_DATA_ERROR);
  SupplyList list;
  EXPECT_EQ(parser.getSupplyInfo(list), NOT_AVAILABLE);
  // The getter returns before it touches the list.
  EXPECT_TRUE(list.empty());
}

// A name claiming 17 bytes goes 12 past its field into supply 2, one claiming 5000 goes past the
// whole answer. The container really has two items; a count of 40 is far off, a count of 3 is
// wrong by just one.
INSTANTIATE_TEST_SUITE_P(
    Fields, BrokenSupplies,
    ::testing::Values(
        BrokenCase{"NameLongerThanItsField",
                   suppliesAround(container(1, {intItem(1, 1), nameClaiming(5 + 12)}))},
        BrokenCase{"NameLengthPastTheAnswer",
                   suppliesAround(container(1, {intItem(1, 1), nameClaiming(5000)}))},
        BrokenCase{
            "CountPastTheData",
            suppliesAround(withCount(container(1, {intItem(1, 1), strItem(3, "Toner")}), 40))},
        BrokenCase{
            "CountOneMoreThanTheItems",
            suppliesAround(withCount(container(1, {intItem(1, 1), strItem(3, "Toner")}), 3))}),
    CaseName());

TEST(BrokenSupplies, WellFormedAroundAnswerParses) {
  RDCGenInfoParser genInfo;
  RDCSupplyParser parser(&genInfo);
  // The same builders with the true length 5 parse without error, so the failures above come from
  // the altered fields and not from the way the answer is put together.
  Data d = toData(containerAnswer(suppliesAround(container(1, {intItem(1, 1), nameClaiming(5)}))));
  EXPECT_EQ(parser.parseData(&d, SUPPLY_COMMAND), 0);
  SupplyList list;
  EXPECT_EQ(parser.getSupplyInfo(list), 0);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->name, "Toner");
  EXPECT_EQ(list[1]->name, "Drum");
}

TEST_F(SupplyParsing, BeforeAnyAnswerNothingIsKnown) {
  SupplyList list;
  // No answer has been parsed, which is reported differently from a parsed answer without
  // supplies, where the result is 0.
  EXPECT_EQ(parser.getSupplyInfo(list), NOT_AVAILABLE);
}

}  // namespace
