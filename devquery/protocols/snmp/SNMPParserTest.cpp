// Dispatch to the table parsers, and what the getters answer for tables
// that never answered.
#include <gtest/gtest.h>

#include <typeinfo>

#include "SNMPGetParser.h"
#include "SNMPParser.h"
#include "SNMPParserFactory.h"
#include "SNMPTestMessages.h"
#include "SNMPWalkColorantTableParser.h"
#include "SNMPWalkGeneralTableParser.h"
#include "SNMPWalkHRStorageTableParser.h"
#include "SNMPWalkHWInventoryTableParser.h"
#include "SNMPWalkInputMediaNameTableParser.h"
#include "SNMPWalkLocalizationTableParser.h"
#include "SNMPWalkMediaPathTypeTableParser.h"
#include "SNMPWalkOutputNameTableParser.h"
#include "SNMPWalkSuppliesTableParser.h"
#include "TraceTestSupport.h"

using namespace snmptest;

namespace {

// Feeds answers to the front parser under a command id and then checks what its getters report.
// Each fixture test has its own SNMPParser, so nothing fed in one test reaches the next, but
// within a test the order of feeds counts, since later answers add to earlier ones or overrule
// them. A getter's return code tells whether there was an answer at all, and its out parameter
// what the answer was. Input comes in two forms: walk text with one row per line, and binary
// GetResponse messages for SNMP_CONFIG_GET.
const char* const kInputName = ".1.3.6.1.2.1.43.8.2.1.13.1";
const char* const kMediaPathType = ".1.3.6.1.2.1.43.13.4.1.9.1";

class SNMPParserTest : public tracetest::TraceTest {
 protected:
  // Takes the Data by value so that a temporary can be passed where parseData needs an address.
  // The result is dropped; tests that check it call parseData themselves.
  void feed(CommandID id, Data walk) { front_.parseData(&walk, id); }
  // Every getter's result, in the order trays, bins, finishers, duplex,
  // flash, supplies.
  std::vector<int> results() {
    // One map serves three getters in turn and one int serves two, so only the return codes mean
    // anything here. The braces guarantee that the calls run from left to right.
    OptionMap options;
    int state = 0;
    SupplyList supplies;
    return {front_.getTrays(options), front_.getBins(options), front_.getFinishers(options),
            front_.getDuplex(state),  front_.getFLash(state),  front_.getSupplyInfo(supplies)};
  }
  SNMPParser front_;
};

TEST(SNMPParserFactory, EachTableItsParser) {
  const std::pair<CommandID, const std::type_info*> cases[] = {
      {PRT_MARKER_SUPPLIES, &typeid(SNMPWalkSuppliesTableParser)},
      {PRT_LOCALIZATION, &typeid(SNMPWalkLocalizationTableParser)},
      {PRT_GENERAL, &typeid(SNMPWalkGeneralTableParser)},
      {PRT_MARKER_COLORANT, &typeid(SNMPWalkColorantTableParser)},
      {PRT_MEDIA_PATH_TYPE, &typeid(SNMPWalkMediaPathTypeTableParser)},
      {PRT_OUTPUT_NAME, &typeid(SNMPWalkOutputNameTableParser)},
      {PRT_INPUT_NAME, &typeid(SNMPWalkInputMediaNameTableParser)},
      {PRIVATE_HW_INVENTORY, &typeid(SNMPWalkHWInventoryTableParser)},
      {HR_STORAGE, &typeid(SNMPWalkHRStorageTableParser)},
      {SNMP_CONFIG_GET, &typeid(SNMPGetParser)},
  };
  // Declared outside the loop so that it outlives the parsers built with its address; each of
  // those is deleted at the end of its round.
  SNMPParser front;
  for (const auto& c : cases) {
    std::unique_ptr<SNMPParserBase> table(SNMPParserFactory::createParser(c.first, &front));
    ASSERT_TRUE(table) << c.first;
    // typeid reports the derived class only for an object expression of a polymorphic type, so it
    // is given a reference and not the pointer.
    const SNMPParserBase& made = *table;
    EXPECT_EQ(typeid(made), *c.second) << c.first;
  }
  for (CommandID id : {SUPPLY_COMMAND, RDC_COMMAND, SNMP_CONFIG_WALK, static_cast<CommandID>(4)})
    EXPECT_EQ(SNMPParserFactory::createParser(id, &front), nullptr) << id;
}

TEST_F(SNMPParserTest, NothingAnsweredMakesEveryCategoryNotAvailable) {
  EXPECT_EQ(results(), std::vector<int>(6, NOT_AVAILABLE));
  // Starts at 0 so that the -1 below proves getDuplex writes its out parameter even when it
  // answers NOT_AVAILABLE.
  int state = 0;
  front_.getDuplex(state);
  EXPECT_EQ(state, -1);
}

TEST_F(SNMPParserTest, OnlyTheTablesThatAnsweredAreAvailable) {
  // The media-path walk failed: no duplexer is reported, not a duplexer of
  // unknown state.
  feed(PRT_INPUT_NAME, walkedColumn(kInputName, {"Tray 2"}));
  feed(HR_STORAGE, Data(std::string(".1.3.6.1.2.1.25.2.3.1.3.1=%flash%\n")));
  // The two zeros stand in the first and fifth places, trays and flash, the only tables fed.
  EXPECT_EQ(results(),
            (std::vector<int>{0, NOT_AVAILABLE, NOT_AVAILABLE, NOT_AVAILABLE, 0, NOT_AVAILABLE}));
  int state = 0;
  EXPECT_EQ(front_.getDuplex(state), NOT_AVAILABLE);
  EXPECT_EQ(state, -1);
}

TEST_F(SNMPParserTest, IncompleteWalkIsLeftOutUntilAWholeOneArrives) {
  // Tracing has to run before the walk is parsed, or the message looked for below would not be in
  // the log.
  startTracing();
  Data partial = walkedColumn(kInputName, {"Tray 2"});
  markSNMPWalkIncomplete(partial);
  EXPECT_EQ(front_.parseData(&partial, PRT_INPUT_NAME), -1);
  OptionMap trays;
  EXPECT_EQ(front_.getTrays(trays), NOT_AVAILABLE);
  // A refused walk leaves no table parser registered, so the id looks as if it had never been
  // answered.
  EXPECT_EQ(front_.getSNMPParser(PRT_INPUT_NAME), nullptr);
  EXPECT_NE(logText().find("Walk for CommandID [13] ended early"), std::string::npos);
  feed(PRT_INPUT_NAME, walkedColumn(kInputName, {"Tray 3"}));
  EXPECT_EQ(front_.getTrays(trays), 0);
  // Tray 2 is missing, so no row of the refused walk was kept.
  EXPECT_EQ(trays, (OptionMap{{3, "Tray 3"}}));
}

TEST_F(SNMPParserTest, SecondAnswerGoesToTheSameTableParser) {
  feed(PRT_INPUT_NAME, walkedColumn(kInputName, {"Tray 2"}));
  SNMPParserBase* first = front_.getSNMPParser(PRT_INPUT_NAME);
  feed(PRT_INPUT_NAME, Data(std::string(".1.3.6.1.2.1.43.8.2.1.13.1.4=Tray 4\n")));
  // The same pointer shows that the second answer was added to the existing table and did not
  // replace it, which is why both trays are expected below.
  EXPECT_EQ(front_.getSNMPParser(PRT_INPUT_NAME), first);
  OptionMap trays;
  front_.getTrays(trays);
  EXPECT_EQ(trays, (OptionMap{{2, "Tray 2"}, {4, "Tray 4"}}));
}

TEST_F(SNMPParserTest, AnswersWithoutTableAndNullAnswersChangeNothing) {
  EXPECT_EQ(front_.parseData(nullptr, PRT_INPUT_NAME), -1);
  Data answer(std::string(".1.3.6.1=1\n"));
  EXPECT_EQ(front_.parseData(&answer, SUPPLY_COMMAND), -1);
  EXPECT_EQ(front_.getSNMPParser(SUPPLY_COMMAND), nullptr);
  EXPECT_EQ(front_.getSNMPParser(PRT_INPUT_NAME), nullptr);
}

TEST_F(SNMPParserTest, PutReplacesAndRefusesNull) {
  // Null is turned down with -1, whereas an id that already has a parser is no error: the second
  // put below gives 0 too, and the lookup then finds the newer object.
  EXPECT_EQ(front_.putSNMPParser(PRT_MEDIA_PATH_TYPE, nullptr), -1);
  EXPECT_EQ(
      front_.putSNMPParser(PRT_MEDIA_PATH_TYPE, new SNMPWalkMediaPathTypeTableParser(&front_)), 0);
  auto* replacement = new SNMPWalkMediaPathTypeTableParser(&front_);
  EXPECT_EQ(front_.putSNMPParser(PRT_MEDIA_PATH_TYPE, replacement), 0);
  EXPECT_EQ(front_.getSNMPParser(PRT_MEDIA_PATH_TYPE), replacement);
  // Put, not parsed: nothing to answer yet.
  int state = 0;
  EXPECT_EQ(front_.getDuplex(state), NOT_AVAILABLE);
}

TEST_F(SNMPParserTest, BinNamesTable) {
  const auto& bins = front_.getBinNames();
  EXPECT_EQ(bins.size(), 16u);
  // The names checked map to their number plus one, so "Bin 1" and "Optional Bin 1" share the
  // value 2 and a value alone does not tell which name it came from.
  EXPECT_EQ(bins.at("Bin 1"), 2);
  EXPECT_EQ(bins.at("Bin 12"), 13);
  EXPECT_EQ(bins.at("Optional Bin 1"), 2);
  EXPECT_EQ(bins.at("Optional Bin 4"), 5);
  EXPECT_EQ(front_.getFinisherNames(),
            (std::map<std::string, int>{{"Staple", 1}, {"Fold", 2}, {"Punch", 3}, {"Offset", 4}}));
}

// One message with all the objects the GET-list tests need. The finishers are spread over two
// objects, and the last object holds an exception value of length 0 in place of a tray name.
Data getListAnswer() {
  return dataOf(getResponse({
      varbind(".1.3.6.1.2.1.43.8.2.1.13.1.1", octets("Tray 2")),
      varbind(".1.3.6.1.2.1.43.8.2.1.13.1.2", octets("MP Tray")),
      varbind(".1.3.6.1.2.1.43.9.2.1.7.1.1", octets("Bin 1")),
      varbind(".1.3.6.1.4.1.32473.1.6.3.1.1.9.1.3", octets("Staple=N;Fold=Y;Offset=N")),
      varbind(".1.3.6.1.4.1.32473.2.100.6.3.1.1.9.1.1", octets("Punch=Y")),
      varbind(".1.3.6.1.2.1.43.13.4.1.10.1.1", octets("Duplexor")),
      varbind(".1.3.6.1.2.1.25.2.3.1.3.1", octets("RAM")),
      varbind(".1.3.6.1.2.1.43.8.2.1.13.1.3", {0x81, 0x00}),
  }));
}

TEST_F(SNMPParserTest, GetListAnswerSwitchesEveryGetterToIt) {
  // These walked tables are there to be overruled: Tray 5 must not show up among the trays
  // expected after the GET answer.
  feed(PRT_INPUT_NAME, walkedColumn(kInputName, {"Tray 5"}));
  feed(PRT_MEDIA_PATH_TYPE, walkedColumn(kMediaPathType, {"5"}));
  feed(SNMP_CONFIG_GET, getListAnswer());
  OptionMap trays, bins, finishers;
  EXPECT_EQ(front_.getTrays(trays), 0);
  // The key comes from the name, not from the row number: "MP Tray" is row 2 but gets 131.
  EXPECT_EQ(trays, (OptionMap{{2, "Tray 2"}, {131, "MP Tray"}}));
  EXPECT_EQ(front_.getBins(bins), 0);
  EXPECT_EQ(bins, (OptionMap{{2, "Bin 1"}}));
  EXPECT_EQ(front_.getFinishers(finishers), 0);
  EXPECT_EQ(finishers, (OptionMap{{1, "Staple"}, {2, "Fold"}, {3, "Punch"}}));
  int duplex = 0, flash = 7;
  EXPECT_EQ(front_.getDuplex(duplex), 0);
  EXPECT_EQ(duplex, 1);
  EXPECT_EQ(front_.getFLash(flash), 0);
  // The storage object names RAM only, so the 7 is overwritten with 0. That is a real answer, no
  // flash, and differs from NOT_AVAILABLE.
  EXPECT_EQ(flash, 0);
  SupplyList supplies;
  EXPECT_EQ(front_.getSupplyInfo(supplies), 0);
  EXPECT_TRUE(supplies.empty());
}

TEST_F(SNMPParserTest, GetListAnswerThatDoesNotDecodeAnswersNothing) {
  // The header 0x30 0x03 announces three content bytes but only two follow, so decoding fails.
  Data broken(std::string("\x30\x03\x02\x01", 4));
  front_.parseData(&broken, SNMP_CONFIG_GET);
  feed(PRT_INPUT_NAME, walkedColumn(kInputName, {"Tray 2"}));
  OptionMap trays;
  // Even a failed GET answer switches the getters over: the good walk fed after it is not used.
  EXPECT_EQ(front_.getTrays(trays), NOT_AVAILABLE);
}

TEST(SNMPGetParser, AvailabilityOfNames) {
  SNMPGetParser table(nullptr);
  // Three results are told apart: -1 before any answer, 1 for a name the answer holds, 0 for one
  // it lacks.
  EXPECT_EQ(table.getOptionAvailability("Tray 2"), -1);
  EXPECT_EQ(table.isDuplexerInstalled(), -1);
  Data answer = getListAnswer();
  EXPECT_EQ(table.parseData(&answer, SNMP_CONFIG_GET), 0);
  EXPECT_EQ(table.getOptionAvailability("Tray 2"), 1);
  EXPECT_EQ(table.getOptionAvailability("Tray 3"), 0);
  EXPECT_EQ(table.getOptionAvailability("Offset"), 0);
  EXPECT_EQ(table.isFlashInstalled(), 0);
  SupplyList supplies;
  // The table parser itself gives -1 for supplies, while the front answers 0 with an empty list in
  // the same situation.
  EXPECT_EQ(table.getSupplyInfo(supplies), -1);
  Data endOnly = dataOf(getResponse({varbind(".1.3.6.1.2.1.1.5.0", {0x82, 0x00})}));
  SNMPGetParser empty(nullptr);
  EXPECT_EQ(empty.parseData(&endOnly, SNMP_CONFIG_GET), -1);
}

}  // namespace
