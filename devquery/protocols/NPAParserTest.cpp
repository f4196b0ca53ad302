// Dispatch of answers to the sub-parsers and the writer's questions.
#include <gtest/gtest.h>

#include "NPAParser.h"
#include "NPATestAnswers.h"

using namespace npatest;

namespace {

std::string duplexAnswer(int value) {
  return containerAnswer(container(1, {container(2, {container(4, {intItem(1, value)})})}));
}

TEST(NPAParser, NothingKnownBeforeAnyAnswer) {
  NPAParser parser;
  OptionMap trays{{9, "kept"}}, bins, finishers;
  SupplyList supplies;
  int duplex = 0, flash = 3;
  EXPECT_EQ(parser.getTrays(trays), NOT_AVAILABLE);
  EXPECT_EQ(trays, (OptionMap{{9, "kept"}}));
  EXPECT_EQ(parser.getBins(bins), NOT_AVAILABLE);
  EXPECT_EQ(parser.getFinishers(finishers), NOT_AVAILABLE);
  EXPECT_EQ(parser.getDuplex(duplex), NOT_AVAILABLE);
  EXPECT_EQ(parser.getFLash(flash), NOT_AVAILABLE);
  EXPECT_EQ(flash, 3);
  EXPECT_EQ(parser.getSupplyInfo(supplies), NOT_AVAILABLE);
  EXPECT_TRUE(supplies.empty());
}

TEST(NPAParser, ConfigurationAnswerReachesTheDuplexParser) {
  NPAParser parser;
  Data answer = toData(duplexAnswer(1));
  EXPECT_EQ(parser.parseData(&answer, RDC_COMMAND), 0);
  int duplex = 0;
  EXPECT_EQ(parser.getDuplex(duplex), 0);
  EXPECT_EQ(duplex, 1);
}

TEST(NPAParser, OtherCommandsLeaveTheConfigurationAlone) {
  NPAParser parser;
  Data answer = toData(duplexAnswer(1));
  parser.parseData(&answer, RDC_COMMAND);
  Data other = toData(duplexAnswer(0));
  parser.parseData(&other, ROC_COMMAND);
  parser.parseData(&other, SUPPLY_COMMAND);
  int duplex = 0;
  EXPECT_EQ(parser.getDuplex(duplex), 0);
  EXPECT_EQ(duplex, 1);
}

TEST(NPAParser, CommandWithoutSubParsersIsRejected) {
  NPAParser parser;
  Data answer = toData(duplexAnswer(1));
  EXPECT_EQ(parser.parseData(&answer, SNMP_CONFIG_WALK), 1);
}

TEST(NPAParser, SubParsersAreFound) {
  NPAParser parser;
  EXPECT_NE(parser.getParser(RDC_COMMAND, RDC_DUPLEX_PARSER), nullptr);
  EXPECT_NE(parser.getParser(RDC_GENERAL_INFO, RDC_GENINFO_PARSER), nullptr);
  EXPECT_EQ(parser.getParser(RDC_COMMAND, ROC_PARSER), nullptr);
}

TEST(NPAParser, MalformedAnswersAreHarmless) {
  NPAParser parser;
  EXPECT_EQ(parser.parseData(nullptr, RDC_COMMAND), 0);
  Data junk = toData("\xA5\x00\x01");
  EXPECT_EQ(parser.parseData(&junk, RDC_COMMAND), 0);
  int duplex = 0;
  EXPECT_EQ(parser.getDuplex(duplex), NOT_AVAILABLE);
}

}  // namespace
