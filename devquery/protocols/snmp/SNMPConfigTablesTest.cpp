// Trays, bins, finishers, duplexer and flash memory from the configuration
// walks.
#include <gtest/gtest.h>

#include "SNMPParser.h"
#include "SNMPTestMessages.h"
#include "SNMPWalkHWInventoryTableParser.h"
#include "SNMPWalkInputMediaNameTableParser.h"
#include "TraceTestSupport.h"

using namespace snmptest;

namespace {

// Feeds made-up walks to SNMPParser, or straight to one table parser, and checks the options
// derived from them. The constants are the columns and entries under which the test rows are
// numbered. A walk goes in through parseData with the id of its table, and a getter then derives
// the result. Since a getter derives only once, cases that differ in their input each use a new
// parser.
const char* const kInputName = ".1.3.6.1.2.1.43.8.2.1.13.1";
const char* const kOutputName = ".1.3.6.1.2.1.43.9.2.1.7.1";
const char* const kMediaPathType = ".1.3.6.1.2.1.43.13.4.1.9.1";
const char* const kStorageEntry = ".1.3.6.1.2.1.25.2.3.1";
const char* const kInventoryEntry = ".1.3.6.1.4.1.32473.1.6.3.1.1";

class SNMPConfigTablesTest : public tracetest::TraceTest {
 protected:
  // Taking the walk by value lets callers pass a temporary and still gives parseData an address.
  void feed(CommandID id, Data walk) { front_.parseData(&walk, id); }
  // An inventory row by position: the type code is 2, the feature list 8.
  static std::vector<std::string> unit(const std::string& typeCode, const std::string& features) {
    // Positions count from 1, so the type code at index 1 is position 2 and the features at index
    // 7 are position 8.
    return {"1", typeCode, "", "", "", "", "", features};
  }
  SNMPParser front_;
};

// "Tray 9" is not a known name and "tray 3" differs in case, so two of the four rows count. The
// trace lists each name as processed but only the known ones as available.
TEST_F(SNMPConfigTablesTest, TrayNamesOfTheTableAreMatchedExactly) {
  startTracing();
  SNMPWalkInputMediaNameTableParser table(&front_);
  Data walk = walkedColumn(kInputName, {"Tray 2", "MP Tray", "Tray 9", "tray 3"});
  table.parseData(&walk, PRT_INPUT_NAME);
  OptionMap trays;
  EXPECT_EQ(table.getFixedIDOptionMap(front_.getTrayNames(), trays), 2);
  EXPECT_EQ(trays, (OptionMap{{2, "Tray 2"}, {131, "MP Tray"}}));
  std::string log = logText();
  EXPECT_NE(log.find("Processing Option Value =Tray 9"), std::string::npos);
  EXPECT_EQ(log.find("Available Option Value =Tray 9"), std::string::npos);
  // 0x83 is 131, the fixed id of the MP Tray.
  EXPECT_NE(log.find("Available Option Value =MP Tray, Device ID =0x83"), std::string::npos);
}

// The map is ordered by id, so the list compares without regard to the order of the rows.
TEST_F(SNMPConfigTablesTest, EveryTrayNameHasItsFixedId) {
  feed(PRT_INPUT_NAME, walkedColumn(kInputName, {"Tray 2", "Tray 3", "Tray 4", "Tray 5", "MP Tray",
                                                 "Manual Paper", "Manual Envelope", "Feeder"}));
  OptionMap trays;
  EXPECT_EQ(front_.getTrays(trays), 0);
  std::vector<int> ids;
  for (const auto& tray : trays) ids.push_back(tray.first);
  EXPECT_EQ(ids, (std::vector<int>{2, 3, 4, 5, 128, 129, 130, 131}));
}

// A bin's id is its number plus one: Bin 12 becomes 13. "Bin 1" and "Optional Bin 1" both get 2,
// and the second overwrites the first. "Bin 13" is not a known name and is left out.
TEST_F(SNMPConfigTablesTest, OptionalBinSharesTheIdOfItsBinAndTheLaterNameWins) {
  feed(PRT_OUTPUT_NAME, walkedColumn(kOutputName, {"Bin 1", "Optional Bin 1", "Bin 12",
                                                   "Optional Bin 4", "Bin 13"}));
  OptionMap bins;
  EXPECT_EQ(front_.getBins(bins), 0);
  EXPECT_EQ(bins, (OptionMap{{2, "Optional Bin 1"}, {5, "Optional Bin 4"}, {13, "Bin 12"}}));
}

// A single 3 or 4 among the rows is enough for 1. A 5, a word or an empty value does not count.
TEST_F(SNMPConfigTablesTest, DuplexerFromTheMediaPathTypes) {
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{"5", "5"}, 0}, {{"5", "3"}, 1}, {{"4"}, 1}, {{"x", ""}, 0}};
  for (const auto& c : cases) {
    SNMPParser front;
    Data walk = walkedColumn(kMediaPathType, c.first);
    front.parseData(&walk, PRT_MEDIA_PATH_TYPE);
    // Starting from 7 shows that the getter writes 0 itself when there is no duplexer.
    int state = 7;
    EXPECT_EQ(front.getDuplex(state), 0);
    EXPECT_EQ(state, c.second) << c.first.size();
  }
}

// The description must match as a whole: other case, missing percent signs or a trailing blank all
// give 0. It may stand in any row, as the first case has it in the second.
TEST_F(SNMPConfigTablesTest, FlashIsAStorageDescribedPercentFlashPercent) {
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{"RAM", "%flash%"}, 1}, {{"flash"}, 0}, {{"%FLASH%"}, 0}, {{"%flash% "}, 0}};
  for (const auto& c : cases) {
    Rows rows;
    // Position 1 is hrStorageIndex, 2 hrStorageType, 3 hrStorageDescr.
    for (size_t i = 0; i < c.first.size(); ++i)
      rows[static_cast<int>(i + 1)] = {std::to_string(i + 1), ".1.3.6.1.2.1.25.2.1.2", c.first[i]};
    SNMPParser front;
    Data walk = walked(kStorageEntry, 1, rows, "");
    front.parseData(&walk, HR_STORAGE);
    int state = 7;
    EXPECT_EQ(front.getFLash(state), 0);
    EXPECT_EQ(state, c.second) << c.first.back();
  }
}

struct InventoryCase {
  const char* what;
  Rows rows;
  OptionMap finishers;
};

TEST_F(SNMPConfigTablesTest, FinishersFromTheInventoryFeatureLists) {
  // Staple and Punch count by name alone, even with "=N", while Fold and Offset need "=Y".
  // "BookStaple" contains "Staple" and counts as it, but "fold" in lower case does not count.
  // Types 7 and 263 (256 + 7) are read; 5 and 8 are passed over.
  const InventoryCase cases[] = {
      {"type 7",
       {{1, unit("7", "Staple=N;Fold=Y;Punch=N;Offset=N")}},
       {{1, "Staple"}, {2, "Fold"}, {3, "Punch"}}},
      {"type 8", {{1, unit("8", "Staple=N;Fold=Y;Punch=N;Offset=N")}}, {}},
      {"type 263",
       {{1, unit("263", "Staple=N;Fold=Y;Punch=N;Offset=N")}},
       {{1, "Staple"}, {2, "Fold"}, {3, "Punch"}}},
      {"book staple", {{1, unit("7", "BookStaple=Y")}}, {{1, "Staple"}}},
      {"offset", {{1, unit("7", "Offset=Y;Fold=N;fold=Y")}}, {{4, "Offset"}}},
      {"two units",
       {{1, unit("263", "Punch")}, {2, unit("5", "Staple=Y")}, {3, unit("7", "Fold=Y")}},
       {{2, "Fold"}, {3, "Punch"}}},
      {"empty list", {{1, unit("7", "")}}, {}},
  };
  for (const InventoryCase& c : cases) {
    SNMPParser front;
    Data walk = walked(kInventoryEntry, 2, c.rows);
    front.parseData(&walk, PRIVATE_HW_INVENTORY);
    OptionMap finishers;
    EXPECT_EQ(front.getFinishers(finishers), 0) << c.what;
    EXPECT_EQ(finishers, c.finishers) << c.what;
  }
}

// The unit of type 8 is skipped, so the count is 0, and the entry already in the map shows that it
// is not cleared.
TEST_F(SNMPConfigTablesTest, InventoryWithoutFinishersLeavesTheMapAsItWas) {
  SNMPWalkHWInventoryTableParser table(&front_);
  Data walk = walked(kInventoryEntry, 2, {{1, unit("8", "Staple=Y")}});
  table.parseData(&walk, PRIVATE_HW_INVENTORY);
  OptionMap options{{9, "kept"}};
  EXPECT_EQ(table.getFixedIDOptionMap(front_.getFinisherNames(), options), 0);
  EXPECT_EQ(options, (OptionMap{{9, "kept"}}));
}

// The second walk contains a 3 and would give 1 in a new parser. Here the first question has
// already fixed the answer at 0, so all walks must be fed before anything is asked.
TEST_F(SNMPConfigTablesTest, ResultsAreDerivedOnceOnTheFirstQuestion) {
  feed(PRT_MEDIA_PATH_TYPE, walkedColumn(kMediaPathType, {"5"}));
  int state = -1;
  front_.getDuplex(state);
  EXPECT_EQ(state, 0);
  feed(PRT_MEDIA_PATH_TYPE, walkedColumn(kMediaPathType, {"5", "3"}));
  front_.getDuplex(state);
  EXPECT_EQ(state, 0);
}

}  // namespace
