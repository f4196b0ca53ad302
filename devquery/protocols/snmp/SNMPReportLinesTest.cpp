// The exact "PPD: " and "ATTR: " lines that devcmdfilter's writer prints
// for walked tables given to the SNMP parser.
#include <gtest/gtest.h>

#include <algorithm>

#include "PPDStringModifier.h"
#include "SNMPParser.h"
#include "SNMPTestMessages.h"
#include "TraceTestSupport.h"
#include "WriterSTDERR.h"

using namespace snmptest;
using tracetest::FdCapture;

namespace {

// Pins down, character for character, the report lines that come out when walked tables go
// straight into an SNMPParser, with no agent or protocol involved. Tests feed answers under their
// command IDs into the fixture's one parser, then a PPDStringModifier writes to a captured
// standard error and the text is compared. The point guarded throughout is the difference between
// an option known to be absent, printed as False, and one whose table did not answer, which gets
// no key.
class SNMPReportLinesTest : public tracetest::TraceTest {
 protected:
  void SetUp() override {
    TraceTest::SetUp();
    tracetest::fakeSystem("Linux", "6.1.0");
  }
  // The walk is a local copy that dies on return, so a later report rests on what the parser kept
  // for itself.
  void feed(CommandID id, Data walk) { front_.parseData(&walk, id); }
  std::string report(RequestType type) {
    PPDStringModifier writer;
    writer.setOutputMode(new WriterSTDERR());
    // Capture must begin before writeData, which is when the line is printed; stop() hands back
    // what was written in between.
    FdCapture err(dir_);
    writer.writeData(type, &front_);
    return err.stop();
  }
  // The configuration walks of a device with two trays, one bin, a duplex
  // path, flash memory and a finisher.
  void feedAllConfigurationTables() {
    // The second path's 3 makes the duplex key True; 5 is a simplex path.
    feed(PRT_MEDIA_PATH_TYPE, walkedColumn(".1.3.6.1.2.1.43.13.4.1.9.1", {"5", "3"}));
    feed(PRT_OUTPUT_NAME, walkedColumn(".1.3.6.1.2.1.43.9.2.1.7.1", {"Bin 1"}));
    feed(PRT_INPUT_NAME,
         walkedColumn(".1.3.6.1.2.1.43.8.2.1.13.1", {"Manual Paper", "Tray 2", "MP Tray"}));
    // The option string is the last of eight columns. Row 2 supplies the finisher keys: Staple,
    // Punch and Offset are Y, Fold is N.
    feed(PRIVATE_HW_INVENTORY,
         walked(".1.3.6.1.4.1.32473.1.6.3.1.1", 2,
                {{1, {"1", "3", "", "", "", "", "", "Tray=2"}},
                 {2, {"1", "7", "", "", "", "", "", "Staple=Y;Fold=N;Punch=Y;Offset=Y"}}}));
    feed(HR_STORAGE, walked(".1.3.6.1.2.1.25.2.3.1", 1,
                            {{1, {"1", ".1.3.6.1.2.1.25.2.1.2", "RAM"}},
                             {2, {"2", ".1.3.6.1.2.1.25.2.1.9", "%flash%"}}},
                            ""));
  }
  SNMPParser front_;
};

TEST_F(SNMPReportLinesTest, AutoConfigureReportsEveryAnsweredCategory) {
  feedAllConfigurationTables();
  // Keys come in text order, so Bin10 to Bin15 stand between Bin1 and Bin2. "MP Tray" turns on the
  // multipurpose feeder, while "Manual Paper" makes no key True. The blank before the line break
  // is part of the format.
  EXPECT_EQ(report(AUTO_CONFIGURE),
            "PPD: DefaultOptBin1=True DefaultOptBin10=False DefaultOptBin11=False "
            "DefaultOptBin12=False DefaultOptBin13=False DefaultOptBin14=False "
            "DefaultOptBin15=False DefaultOptBin2=False DefaultOptBin3=False DefaultOptBin4=False "
            "DefaultOptBin5=False DefaultOptBin6=False DefaultOptBin7=False DefaultOptBin8=False "
            "DefaultOptBin9=False DefaultOptDuplex=True DefaultOptEnvFeeder=False "
            "DefaultOptFlash=True DefaultOptFold=False DefaultOptHolePunch=True "
            "DefaultOptManualEnvelope=False DefaultOptMultipurposeFeeder=True "
            "DefaultOptOffset=True DefaultOptStapler=True DefaultOptTray2=True "
            "DefaultOptTray3=False DefaultOptTray4=False DefaultOptTray5=False \n");
}

TEST_F(SNMPReportLinesTest, FailedInventoryAndMediaPathWalksLeaveTheirKeysOut) {
  feed(PRT_OUTPUT_NAME, walkedColumn(".1.3.6.1.2.1.43.9.2.1.7.1", {"Bin 2"}));
  feed(PRT_INPUT_NAME, walkedColumn(".1.3.6.1.2.1.43.8.2.1.13.1", {"Tray 3"}));
  Data partial = walkedColumn(".1.3.6.1.2.1.25.2.3.1.3", {"RAM"});
  // Marking has to come before parseData. The one row that arrived names RAM, which does not prove
  // that flash is absent, so its key must be missing instead of False.
  markSNMPWalkIncomplete(partial);
  front_.parseData(&partial, HR_STORAGE);
  EXPECT_EQ(report(AUTO_CONFIGURE),
            "PPD: DefaultOptBin1=False DefaultOptBin10=False DefaultOptBin11=False "
            "DefaultOptBin12=False DefaultOptBin13=False DefaultOptBin14=False "
            "DefaultOptBin15=False DefaultOptBin2=True DefaultOptBin3=False DefaultOptBin4=False "
            "DefaultOptBin5=False DefaultOptBin6=False DefaultOptBin7=False DefaultOptBin8=False "
            "DefaultOptBin9=False DefaultOptEnvFeeder=False DefaultOptManualEnvelope=False "
            "DefaultOptMultipurposeFeeder=False DefaultOptTray2=False DefaultOptTray3=True "
            "DefaultOptTray4=False DefaultOptTray5=False \n");
}

TEST_F(SNMPReportLinesTest, OnlyTheInventoryAnsweredReportsOnlyFinishers) {
  // A 263 in the second column is read for finishers just as the 7 above is. BookStaple=Y suffices
  // for the stapler key; Punch and Offset, not mentioned, come out False.
  feed(PRIVATE_HW_INVENTORY,
       walked(".1.3.6.1.4.1.32473.1.6.3.1.1", 2,
              {{1, {"1", "263", "", "", "", "", "", "BookStaple=Y;Fold=Y"}}}));
  EXPECT_EQ(report(AUTO_CONFIGURE),
            "PPD: DefaultOptFold=True DefaultOptHolePunch=False DefaultOptOffset=False "
            "DefaultOptStapler=True \n");
}

TEST_F(SNMPReportLinesTest, NoAnsweredTableWritesNoLine) {
  EXPECT_EQ(report(AUTO_CONFIGURE), "");
  EXPECT_EQ(report(REPORT_LEVELS), "");
}

// A supplies row by position: marker, colorant, class, type, description,
// unit, capacity, level.
std::vector<std::string> supply(const std::string& colorant, const std::string& type,
                                const std::string& description, const std::string& capacity,
                                const std::string& level) {
  return {"1", colorant, "3", type, description, "13", capacity, level};
}

TEST_F(SNMPReportLinesTest, ReportLevelsFromTheSupplyWalks) {
  feed(PRT_MARKER_SUPPLIES, walked(".1.3.6.1.2.1.43.11.1.1", 2,
                                   {{1, supply("1", "3", "Black Toner", "100", "40")},
                                    {2, supply("2", "3", "Cyan Toner", "200", "150")},
                                    {3, supply("0", "4", "Waste Toner Box", "100", "20")},
                                    {4, supply("0", "15", "Fuser", "100", "-2")},
                                    {5, supply("1", "10", "Developer", "100", "50")}}));
  feed(PRT_LOCALIZATION, walked(".1.3.6.1.2.1.43.7.1.1", 2, {{1, {"en", "US", "106"}}}));
  feed(PRT_GENERAL, walked(".1.3.6.1.2.1.43.5.1.1", 1, {{1, {"3", "1"}}}, ""));
  feed(PRT_MARKER_COLORANT,
       walked(".1.3.6.1.2.1.43.12.1.1", 2,
              {{1, {"1", "3", "black", "256"}}, {2, {"1", "3", "cyan", "256"}}}));
  // Levels are percentages: 40 of 100 is 40, 150 of 200 is 75. The waste box reports free room, so
  // 20 of 100 gives 80, and the fuser's -2 gives 0. The developer row is dropped, hence four
  // entries from five rows.
  EXPECT_EQ(report(REPORT_LEVELS),
            "ATTR: marker-colors=#000000,#00FFFF,#000000,#000000 marker-levels=40,75,80,0 "
            "marker-names='\"Black Toner\"','\"Cyan Toner\"','\"Waste Toner Box\"','\"Fuser\"' "
            "marker-types=toner,toner,wasteToner,fuser \n");
}

TEST_F(SNMPReportLinesTest, AgentTextsCannotAddALineOrBreakTheList) {
  std::string entry = ".1.3.6.1.2.1.43.11.1.1.";
  feed(PRT_MARKER_SUPPLIES,
       Data(makeSNMPWalkRow(entry + "2.1.1", "1") + makeSNMPWalkRow(entry + "3.1.1", "1") +
            makeSNMPWalkRow(entry + "4.1.1", "3") + makeSNMPWalkRow(entry + "5.1.1", "3") +
            makeSNMPWalkRow(entry + "6.1.1", "Cyan\"',\r\nPPD: DefaultOptTray2=True\r\n") +
            makeSNMPWalkRow(entry + "7.1.1", "13") + makeSNMPWalkRow(entry + "8.1.1", "100") +
            makeSNMPWalkRow(entry + "9.1.1", "50")));
  std::string line = report(REPORT_LEVELS);
  // The five characters between Cyan and PPD shrink to three blanks and the final line break is
  // gone, so the would-be second line stays inside the quoted name. Without a colorant table the
  // colour falls back to black.
  EXPECT_EQ(line,
            "ATTR: marker-colors=#000000 marker-levels=50 "
            "marker-names='\"Cyan   PPD: DefaultOptTray2=True\"' marker-types=toner \n");
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
}

}  // namespace
