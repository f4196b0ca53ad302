// Walk lines become rows of values in walk order.
#include <gtest/gtest.h>

#include <climits>
#include <tuple>

#include "SNMPWalkParserBase.h"
#include "SNMPWalkRows.h"

namespace {

using RowMap = std::map<int, SNMPWalkParserBase::Row>;

// Runs one text through a fresh parser with a null front, so no rows carry over from one case to
// the next. Both the return value and the stored status must be 0 before the rows are handed back,
// so lines that get skipped do not count as a failure.
RowMap rowsOf(const std::string& text) {
  SNMPWalkParserBase table(nullptr);
  Data answer(text);
  EXPECT_EQ(table.parseData(&answer, PRT_MARKER_SUPPLIES), 0);
  EXPECT_EQ(table.getParseStatus(), 0);
  return table.getsnmpOIDResponse();
}

TEST(SNMPWalkParserBase, LastSubIdentifierIsTheRowAndValuesKeepWalkOrder) {
  // Row 2 in the first case answers one column only and ends with one value: a value's place in
  // its row is its order of arrival, and a gap is not filled. Only the last sub-identifier is
  // read, so "x.7=b" lands in row 7. One that is not a number, or is too large, goes to row 0. A
  // line without "=" or without a dot before it is dropped.
  const std::pair<const char*, RowMap> cases[] = {
      {".1.3.6.1.2.1.43.11.1.1.2.1.1=1\n.1.3.6.1.2.1.43.11.1.1.2.1.2=1\n"
       ".1.3.6.1.2.1.43.11.1.1.3.1.1=5\n",
       {{1, {"1", "5"}}, {2, {"1"}}}},
      {".1.3.6.1.2.1.43.8.2.1.13.1.1=a=b=c\n", {{1, {"a=b=c"}}}},
      {".1.3.6.1.2.1.43.8.2.1.13.1.1=Tray 2\nrest of it\n", {{1, {"Tray 2"}}}},
      {".1.3.6.1.2.1.43.8.2.1.13.1.1=Tray 2\nx.7=b\n", {{1, {"Tray 2"}}, {7, {"b"}}}},
      {"", {}},
      {"\n\nno equals sign\nnodot=5\n", {}},
      {".1.3.x=5\n.1.3.6.1.2.1.43.8.2.1.13.1.3=", {{0, {"5"}}, {3, {""}}}},
      {".1.3.6.1.2.1.43.8.2.1.13.1.99999999999=v\n", {{0, {"v"}}}},
  };
  for (const auto& c : cases) EXPECT_EQ(rowsOf(c.first), c.second) << c.first;
}

// Rows accumulate over calls on the same parser: the second answer appends "5" to row 1 and does
// not replace the "1" already there.
TEST(SNMPWalkParserBase, SecondAnswerAddsToTheRowsHeld) {
  SNMPWalkParserBase table(nullptr);
  Data first(std::string(".1.3.6.1.2.1.43.11.1.1.2.1.1=1\n"));
  Data second(std::string(".1.3.6.1.2.1.43.11.1.1.3.1.1=5\n"));
  table.parseData(&first, PRT_MARKER_SUPPLIES);
  table.parseData(&second, PRT_MARKER_SUPPLIES);
  EXPECT_EQ(table.getsnmpOIDResponse(), (RowMap{{1, {"1", "5"}}}));
}

// A null answer must fail with -1 and also leave NOT_AVAILABLE as the status. The base class
// answers each table question with -1 and must not touch the containers passed in.
TEST(SNMPWalkParserBase, NullAnswerAndTheDefaultsOfWhatATableDoesNotAnswer) {
  SNMPWalkParserBase table(nullptr);
  EXPECT_EQ(table.parseData(nullptr, PRT_MARKER_SUPPLIES), -1);
  EXPECT_EQ(table.getParseStatus(), NOT_AVAILABLE);
  OptionMap options;
  SupplyList supplies;
  EXPECT_EQ(table.getFixedIDOptionMap({{"Tray 2", 2}}, options), -1);
  EXPECT_EQ(table.isFlashInstalled(), -1);
  EXPECT_EQ(table.isDuplexerInstalled(), -1);
  EXPECT_EQ(table.getSupplyInfo(supplies), -1);
  EXPECT_TRUE(options.empty());
  EXPECT_TRUE(supplies.empty());
}

TEST(SNMPWalkParserBase, DeviceNumbersReadLikeAtoiWithoutOverflow) {
  // Out-of-range text gives 0 and is not clamped: 2147483647 is kept, 2147483648 becomes 0, while
  // -2147483648 still fits.
  const std::pair<const char*, int> cases[] = {
      {"80", 80},
      {"-3", -3},
      {" 12abc", 12},
      {"", 0},
      {"abc", 0},
      {"+7", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT_MIN},
      {"2147483648", 0},
      {"99999999999999999999", 0},
      {"3000000000", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SNMPWalkParserBase::readNumber(c.first), c.second) << c.first;
}

TEST(SNMPWalkRows, OneObjectIsOneLineWhateverItsValue) {
  EXPECT_EQ(makeSNMPWalkRow(".1.3.6.1.2.1.43.11.1.1.9.1.1", "80"),
            ".1.3.6.1.2.1.43.11.1.1.9.1.1=80\n");
  // Without its line break, the text that looks like a second object stays part of the first
  // value.
  EXPECT_EQ(makeSNMPWalkRow(".1.3.6.1", "a\r\n.1.3.6.1.9=b"), ".1.3.6.1=a.1.3.6.1.9=b\n");
  std::string oid, value;
  EXPECT_TRUE(splitSNMPWalkRow(".1.3.6=x=y", oid, value));
  EXPECT_EQ(oid, ".1.3.6");
  EXPECT_EQ(value, "x=y");
  EXPECT_FALSE(splitSNMPWalkRow("no equals", oid, value));
}

TEST(SNMPWalkRows, OidsOrderBySubIdentifierNumbers) {
  // Covers numeric order (2 before 10), values beyond 32 bits, leading zeros, an optional leading
  // dot and a prefix against its extension.
  const std::tuple<const char*, const char*, int> cases[] = {
      {".1.3.6.1.2.1.43.11.1.1.9.1.1", ".1.3.6.1.2.1.43.11.1.1.9.1.2", -1},
      {".1.3.6.1.2.1.43.11.1.1.9.1.2", ".1.3.6.1.2.1.43.11.1.1.9.1.10", -1},
      {".1.3.6.1.2.1.43.11.1", ".1.3.6.1.2.1.43.11.1.1.2.1.1", -1},
      {".1.3.6.1.2.1.43.12.1", ".1.3.6.1.2.1.43.11.1.1.2.1.1", 1},
      {".1.3.6.1.4.1.32473.1.6.3.1", "1.3.6.1.4.1.32473.1.6.3.1", 0},
      {".1.3.6.4294967295", ".1.3.6.4294967296", -1},
      {".1.3.6.007", ".1.3.6.7", 0},
      {".1.3.6.0", ".1.3.6", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compareSNMPOIDs(std::get<0>(c), std::get<1>(c)), std::get<2>(c)) << std::get<0>(c);
    // Swapping the arguments must negate the result, otherwise the order would not be consistent.
    EXPECT_EQ(compareSNMPOIDs(std::get<1>(c), std::get<0>(c)), -std::get<2>(c)) << std::get<1>(c);
  }
}

TEST(SNMPWalkRows, IncompleteMarkTravelsOnTheAnswer) {
  Data answer(std::string(".1.3.6.1=1\n"));
  EXPECT_TRUE(isSNMPWalkComplete(answer));
  markSNMPWalkIncomplete(answer);
  EXPECT_FALSE(isSNMPWalkComplete(answer));
}

}  // namespace
