// The duplex unit and the code page from RDC answers.
#include <gtest/gtest.h>

#include "NPATestAnswers.h"
#include "RDCDuplexParser.h"
#include "RDCGenInfoParser.h"

using namespace npatest;

namespace {

// A configuration answer with the duplex unit's container 1.2.4 holding
// the given items.
std::string configuration(const std::vector<std::string>& duplexItems) {
  return containerAnswer(container(1, {container(1, {intItem(1, 106)}),
                                       container(2, {intItem(1, 3), container(3, {intItem(1, 5)}),
                                                     container(4, duplexItems)})}));
}

int parse(NPAContainerParser& parser, const std::string& answer) {
  // The data ends with this call, so the getters used afterwards answer from what the parser
  // itself has kept.
  Data d = toData(answer);
  return parser.parseData(&d, RDC_COMMAND);
}

TEST(RDCDuplexParser, ReportsTheDuplexUnitsValue) {
  RDCDuplexParser parser;
  // Item 2 comes first with another value, which shows that the item is chosen by its number and
  // not by its position.
  EXPECT_EQ(parse(parser, configuration({intItem(2, 8), intItem(1, 1)})), 0);
  int state = 0;
  EXPECT_EQ(parser.getDuplex(state), 0);
  EXPECT_EQ(state, 1);
}

TEST(RDCDuplexParser, ValueZeroIsReported) {
  RDCDuplexParser parser;
  EXPECT_EQ(parse(parser, configuration({intItem(1, 0)})), 0);
  // Starts away from 0 so that the reported 0 is seen to be written.
  int state = 7;
  EXPECT_EQ(parser.getDuplex(state), 0);
  EXPECT_EQ(state, 0);
}

TEST(RDCDuplexParser, BeforeAnyAnswerNothingIsKnown) {
  RDCDuplexParser parser;
  int state = 0;
  EXPECT_EQ(parser.getDuplex(state), NOT_AVAILABLE);
  EXPECT_EQ(state, -1);
}

TEST(RDCDuplexParser, AnswerWithoutDuplexItemLeavesTheDuplexerOut) {
  RDCDuplexParser parser;
  EXPECT_EQ(parse(parser, configuration({})), 0);
  int state = 0;
  // A missing item is told apart from value 0: the getter fails and writes -1, although the parse
  // succeeded.
  EXPECT_EQ(parser.getDuplex(state), NOT_AVAILABLE);
  EXPECT_EQ(state, -1);
}

TEST(RDCDuplexParser, EachAnswerStartsFromNothing) {
  RDCDuplexParser parser;
  parse(parser, configuration({intItem(1, 1)}));
  // This answer parses but has no duplex item, so the 1 of the first one must be gone.
  parse(parser, configuration({}));
  int state = 0;
  EXPECT_EQ(parser.getDuplex(state), NOT_AVAILABLE);
  EXPECT_EQ(state, -1);
}

TEST(RDCDuplexParser, SimilarPathsDoNotCount) {
  RDCDuplexParser parser;
  // 1.2.40 is walked into (it contains "1.2.4") but holds 1.2.40.1; 1.3.4.1
  // lies outside 1.2.
  std::string root = container(1, {container(2, {container(40, {intItem(1, 1)})}),
                                   container(3, {container(4, {intItem(1, 1)})})});
  EXPECT_EQ(parse(parser, containerAnswer(root)), 0);
  int state = 0;
  EXPECT_EQ(parser.getDuplex(state), NOT_AVAILABLE);
}

TEST(RDCDuplexParser, BrokenAnswerLeavesTheDuplexerOut) {
  RDCDuplexParser parser;
  std::string answer = configuration({intItem(1, 1)});
  answer[46 + 4] = 0x7F;  // root body length far beyond the answer
  EXPECT_EQ(parse(parser, answer), INVALID_RESPONSE_DATA_ERROR);
  int state = 0;
  // The duplex item is still among the bytes, yet a failed parse reports none of it.
  EXPECT_EQ(parser.getDuplex(state), NOT_AVAILABLE);
}

TEST(RDCGenInfoParser, ReportsTheCodePage) {
  RDCGenInfoParser parser;
  int page = 1;
  EXPECT_EQ(parser.getSNMPCodePage(page), NOT_AVAILABLE);
  EXPECT_EQ(page, 0);
  std::string root = container(1, {container(1, {container(1, {intItem(1, 2009, 2)})})});
  EXPECT_EQ(parse(parser, containerAnswer(root)), 0);
  EXPECT_EQ(parser.getSNMPCodePage(page), 0);
  EXPECT_EQ(page, 2009);
}

TEST(RDCGenInfoParser, AnswerWithoutCodePageGivesZero) {
  RDCGenInfoParser parser;
  EXPECT_EQ(parse(parser, configuration({intItem(1, 1)})), 0);
  int page = 5;
  // Unlike the duplex getter, this one succeeds without its item and gives 0, as long as an answer
  // was parsed.
  EXPECT_EQ(parser.getSNMPCodePage(page), 0);
  EXPECT_EQ(page, 0);
}

}  // namespace
