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
  // The tray entry and the flash value 3 are markers: a question that cannot be answered must
  // leave the caller's variables as they were.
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
  // The value 0 differs from the 1 learnt first, so an answer routed to the wrong sub-parser would
  // show in getDuplex.
  Data other = toData(duplexAnswer(0));
  parser.parseData(&other, ROC_COMMAND);
  parser.parseData(&other, SUPPLY_COMMAND);
  int duplex = 0;
  EXPECT_EQ(parser.getDuplex(duplex), 0);
  EXPECT_EQ(duplex, 1);
}

TEST(NPAParser, ConfigurationAnswerReachesEveryConfigurationParser) {
  NPAParser parser;
  // One answer carries four categories: tray 2 under 1.2.1, bin 3 under 1.2.2 with its finisher
  // value 1, and the duplex state at 1.2.4.1. Finishers are keyed by the bin's number, hence the
  // pair of 3 and "1".
  Data answer = toData(
      containerAnswer(tree({integerAt("1.2.1.1.5.1.1.1", 2), stringAt("1.2.1.1.5.1.1.3", "Tray 2"),
                            integerAt("1.2.2.1.5.1.1.1", 3), stringAt("1.2.2.1.5.1.1.3", "Bin 2"),
                            integerAt("1.2.2.1.5.1.3.10", 1), integerAt("1.2.4.1", 1)})));
  EXPECT_EQ(parser.parseData(&answer, RDC_COMMAND), 0);
  OptionMap trays, bins, finishers;
  int duplex = 0;
  EXPECT_EQ(parser.getTrays(trays), 0);
  EXPECT_EQ(trays, (OptionMap{{2, "Tray 2"}}));
  EXPECT_EQ(parser.getBins(bins), 0);
  EXPECT_EQ(bins, (OptionMap{{3, "Bin 2"}}));
  EXPECT_EQ(parser.getFinishers(finishers), 0);
  EXPECT_EQ(finishers, (OptionMap{{3, "1"}}));
  EXPECT_EQ(parser.getDuplex(duplex), 0);
  EXPECT_EQ(duplex, 1);
  int flash = 0;
  // The options parser is registered under another command and has seen nothing.
  EXPECT_EQ(parser.getFLash(flash), NOT_AVAILABLE);
}

TEST(NPAParser, OptionsAnswerReachesOnlyTheOptionsParser) {
  NPAParser parser;
  // This answer is text behind three bytes, not a container tree; FLASH:1; must come back as state
  // 1.
  Data answer = toData(packet(0x00, 0x01, bytes({0x00, 0x01, 0x08}) + "FLASH:1;"));
  EXPECT_EQ(parser.parseData(&answer, ROC_COMMAND), 0);
  int flash = 0;
  EXPECT_EQ(parser.getFLash(flash), 0);
  EXPECT_EQ(flash, 1);
  OptionMap trays;
  EXPECT_EQ(parser.getTrays(trays), NOT_AVAILABLE);
}

TEST(NPAParser, SuppliesAnswerIsReadWithItsOwnCodePage) {
  NPAParser parser;
  // Each name holds one byte above 0x7F: 0x84 must come out as ä and 0x81 as ü. The second supply
  // has a name but no ID item and must still get its own entry.
  Data answer = toData(containerAnswer(
      tree({integerAt("1.1.1.1", 2009, 2), integerAt("1.2.8.1.1.1", 112),
            stringAt("1.2.8.1.1.3", "Beh\x84lter"), stringAt("1.2.8.2.1.3", "Gr\x81n")})));
  EXPECT_EQ(parser.parseData(&answer, SUPPLY_COMMAND), 0);
  SupplyList supplies;
  EXPECT_EQ(parser.getSupplyInfo(supplies), 0);
  ASSERT_EQ(supplies.size(), 2u);
  EXPECT_EQ(supplies[0]->fixedID, 112);
  EXPECT_EQ(supplies[0]->name, "Behälter");
  EXPECT_EQ(supplies[1]->name, "Grün");
  int duplex = 0;
  EXPECT_EQ(parser.getDuplex(duplex), NOT_AVAILABLE);
}

TEST(NPAParser, CommandWithoutSubParsersIsRejected) {
  NPAParser parser;
  Data answer = toData(duplexAnswer(1));
  // The map has no entry for this command, so the result is NPA_DATA_RESPONSE_ERROR, before any
  // sub-parser runs.
  EXPECT_EQ(parser.parseData(&answer, SNMP_CONFIG_WALK), 1);
}

TEST(NPAParser, SubParsersAreFound) {
  NPAParser parser;
  EXPECT_NE(parser.getParser(RDC_COMMAND, RDC_DUPLEX_PARSER), nullptr);
  EXPECT_NE(parser.getParser(RDC_GENERAL_INFO, RDC_GENINFO_PARSER), nullptr);
  EXPECT_NE(parser.getParser(RDC_COMMAND, RDC_INPUT_PARSER), nullptr);
  EXPECT_NE(parser.getParser(RDC_COMMAND, RDC_OUTPUT_PARSER), nullptr);
  EXPECT_NE(parser.getParser(SUPPLY_COMMAND, RDC_SUPPLY_PARSER), nullptr);
  EXPECT_NE(parser.getParser(ROC_COMMAND, ROC_PARSER), nullptr);
  // Both keys exist, but not together: a sub-parser is found only under its own command.
  EXPECT_EQ(parser.getParser(RDC_COMMAND, ROC_PARSER), nullptr);
}

TEST(NPAParser, MalformedAnswersAreHarmless) {
  NPAParser parser;
  // The 0 says only that the command has sub-parsers; whether they learnt anything shows in
  // getDuplex below.
  EXPECT_EQ(parser.parseData(nullptr, RDC_COMMAND), 0);
  Data junk = toData("\xA5\x00\x01");
  EXPECT_EQ(parser.parseData(&junk, RDC_COMMAND), 0);
  int duplex = 0;
  EXPECT_EQ(parser.getDuplex(duplex), NOT_AVAILABLE);
}

}  // namespace
