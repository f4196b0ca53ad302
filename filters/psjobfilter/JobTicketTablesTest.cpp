// The job-ticket tables from the model's customisation file: which panes
// and items are taken and in what order, what each item keeps, the cuts of
// over-long texts, and files that build no tables.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "psjobfilter/FilterTestSupport.h"
#include "psjobfilter/JobTicketTables.h"
#include "psjobfilter/ModelFolder.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

using psjobtest::fixture;

// Checks the table builder against fixture model folders and against small property lists that the
// tests write themselves. The fixture class points the model folder format at the fixtures before
// each test and frees the tables after it, because the pane list is shared by the process. A test
// either builds a fixture model directly or passes a root dictionary to build(), which writes it
// for model "X" and moves the folder format to a temporary directory. Results are compared through
// the item names in table order, or by looking up one item by name.
std::vector<std::string> names(const std::vector<stPjlItem>& items) {
  std::vector<std::string> out;
  for (const auto& item : items) out.push_back(item.name);
  return out;
}

// The result points into the given vector, so it must not be used after the tables are rebuilt or
// freed. Null when no item has the name; with duplicates the first one wins.
const stPjlItem* find(const std::vector<stPjlItem>& items, const std::string& name) {
  for (const auto& item : items) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

// Property-list text for the files a test writes itself.
std::string str(const std::string& s) {
  // The text goes in without escaping, so it must not contain "<" or "&".
  return "<string>" + s + "</string>";
}
// The elements must already be markup, for example from str() or dict(); this is what lets the
// helpers nest.
std::string arr(const std::vector<std::string>& items) {
  std::string out = "<array>";
  for (const auto& i : items) out += i;
  return out + "</array>";
}
// A vector of pairs keeps the keys in the order written; as in arr(), the values are finished
// markup.
std::string dict(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string out = "<dict>";
  for (const auto& e : entries) out += "<key>" + e.first + "</key>" + e.second;
  return out + "</dict>";
}

class JobTicketTablesTest : public ::testing::Test {
 protected:
  void SetUp() override { vSetModelDirFormat(fixture("model/%@")); }
  // Frees the shared pane list as well, so the next test in the same process starts without one.
  void TearDown() override { ossFilterFreePsPjlTables(&tables_); }

  // A customisation file of the test's own for model "X".
  int build(const std::string& rootDict) {
    std::string folder = dir_.file("model/X/Plist");
    // With -p an existing folder is no error, so a test can call build() several times, each call
    // replacing the file of the one before.
    EXPECT_EQ(system(("mkdir -p '" + folder + "'").c_str()), 0);
    testsupport::writeFile(folder + "/FilterCustomize.plist",
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">" +
                               rootDict + "</plist>\n");
    // From here on the fixture models are out of reach until SetUp runs for the next test.
    vSetModelDirFormat(dir_.file("model/%@"));
    return ossFilterCreatePsPjlTables(&tables_, "X");
  }

  testsupport::TempDir dir_;
  stPsPjlTables tables_;
};

TEST_F(JobTicketTablesTest, TakesTheItemsOfTheReservePanesInTheirOrder) {
  ASSERT_EQ(ossFilterCreatePsPjlTables(&tables_, "M7"), 0);
  // An item missing from "PDL_Compornents" (DivideOutput) or of another
  // type (EdgeMatching) is skipped.
  EXPECT_EQ(names(tables_.pjlItems),
            (std::vector<std::string>{"com.apple.print.JobInfo.PMJobName",
                                      "xq.veldora.printers.loginName", "JobNameType",
                                      "OutputMethod", "SendEMail", "VDAuthentication", "VDSection",
                                      "VDCollate", "Chapter", "JimonTextSet"}));
  // PS items go to a table of their own, so their place among the PJL items is not kept.
  EXPECT_EQ(names(tables_.psItems), (std::vector<std::string>{"VDDuplex", "Binding"}));
  // The keyword comes from "PS_DSC" and need not match the item name, here "VDDuplex".
  EXPECT_EQ(tables_.psItems[0].dscKeyword, "Duplex");
  EXPECT_EQ(find(tables_.pjlItems, "JobNameType")->serial, 0);  // no "Serial"
  EXPECT_EQ(find(tables_.pjlItems, "VDSection")->serial, 1200);
  EXPECT_EQ(find(tables_.pjlItems, "SendEMail")->serial, 5);
  EXPECT_EQ(tables_.encodeList,
            (std::vector<std::string>{"xq.veldora.printers.loginName", "SecurePIN",
                                      "VDAuthPassword", "JimonText", "PageNumber"}));
  EXPECT_EQ(tables_.desList, std::vector<std::string>{"SecurePIN"});
  EXPECT_EQ(tables_.aesList, std::vector<std::string>{"VDAuthPassword"});
  EXPECT_TRUE(tables_.embedEnable);
  ASSERT_NE(pstDictEntriesPlist, nullptr);
  // Comparing addresses is enough, as the built-in list is a single static object.
  EXPECT_NE(pstDictEntriesPlist, &stDictEntries());
  EXPECT_EQ((*pstDictEntriesPlist)[1].paneName, "Output");
  EXPECT_EQ((*pstDictEntriesPlist)[1].itemCount, 5);
}

TEST_F(JobTicketTablesTest, KeepsSyntaxEntriesTemplatesAndComplexEntries) {
  ASSERT_EQ(ossFilterCreatePsPjlTables(&tables_, "M7"), 0);
  const stPjlItem* method = find(tables_.pjlItems, "OutputMethod");
  ASSERT_NE(method, nullptr);
  ASSERT_EQ(method->syntax.size(), 2u);
  EXPECT_EQ(method->syntax[0].value, "Normal");
  // Count 0 together with a template means that the entry has an "Argument" array without names;
  // without the array the "String" would not have been read.
  EXPECT_EQ(method->syntax[0].count, 0);
  // The text holds a backslash followed by "n", not a line break: the builder stores templates
  // without interpreting them.
  EXPECT_EQ(method->syntax[0].templateText, "@PJL SET HOLD = OFF\\n");
  const stPjlSyntax& secure = method->syntax[1];
  EXPECT_EQ(secure.value, "SecurePrint");
  // Here count is the number of "Complex" entries. The templates sit in those entries, so the one
  // of the syntax entry itself is empty.
  EXPECT_EQ(secure.count, 2);
  EXPECT_EQ(secure.templateText, "");
  ASSERT_EQ(secure.complexes.size(), 2u);
  EXPECT_EQ(secure.complexes[1].item, "SecureMode");
  EXPECT_EQ(secure.complexes[1].value, "Box");
  EXPECT_EQ(secure.complexes[1].arguments, std::vector<std::string>{"BoxNumber"});
  EXPECT_EQ(secure.complexes[1].templateText, "@PJL SET HOLD = STORE\\n@PJL SET BOXNUMBER = %1\\n");

  const stPjlItem* auth = find(tables_.pjlItems, "VDAuthentication");
  // With an "Argument" array, count is the number of its names instead.
  EXPECT_EQ(auth->syntax[0].count, 2);
  EXPECT_EQ(auth->syntax[0].arguments,
            (std::vector<std::string>{"xq.veldora.printers.loginName", "VDAuthPassword"}));
  // "Argument" without "String", and "String" without "Argument": no
  // template either way.
  EXPECT_EQ(find(tables_.pjlItems, "Chapter")->syntax[1].templateText, "");
  const stPjlSyntax& off = find(tables_.pjlItems, "JimonTextSet")->syntax[1];
  EXPECT_EQ(off.value, "false");
  EXPECT_EQ(off.templateText, "");
  EXPECT_EQ(off.count, 0);
}

TEST_F(JobTicketTablesTest, WithoutReserveTheBuiltInPaneListsDecideAndSurviveTheFree) {
  ASSERT_EQ(ossFilterCreatePsPjlTables(&tables_, "BuiltinPanes"), 0);
  // Built-in pane order (GENERAL, Output, ..., Stamp), not the file's; an
  // item no built-in list names is not taken.
  EXPECT_EQ(names(tables_.pjlItems),
            (std::vector<std::string>{"JobNameType", "VDCollate", "CopyProtectSet"}));
  // Named by the built-in Pagewise list, but of type "PS", so it is missing from the PJL names
  // above.
  EXPECT_EQ(names(tables_.psItems), std::vector<std::string>{"PP-Enable_02"});
  EXPECT_EQ(pstDictEntriesPlist, &stDictEntries());

  // Freeing drops the pointer to the built-in list but must leave the list itself whole, which the
  // checks below go through pane by pane.
  ossFilterFreePsPjlTables(&tables_);
  EXPECT_EQ(pstDictEntriesPlist, nullptr);
  EXPECT_TRUE(tables_.pjlItems.empty());
  const std::vector<stDictEntry>& panes = stDictEntries();
  // A null last marks a pane without items, for which back() must not be called.
  struct {
    const char* name;
    int count;
    const char* last;
  } expected[] = {{"GENERAL", 3, "com.apple.print.JobInfo.PMJobName"},
                  {"Output", 8, "CertServerNum"},
                  {"Finishing", 4, "EdgeMatching"},
                  {"Tray", 0, nullptr},
                  {"Cover", 0, nullptr},
                  {"Pagewise", 30, "PP-Enable_30"},
                  {"Image", 0, nullptr},
                  {"Stamp", 27, "HFNumberingOption_01"}};
  // Eight named panes and the unnamed record that ends the list. It is an ASSERT because the lines
  // below index up to 8.
  ASSERT_EQ(panes.size(), 9u);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(panes[i].paneName, expected[i].name);
    EXPECT_EQ(panes[i].itemCount, expected[i].count) << expected[i].name;
    ASSERT_EQ(panes[i].items.size(), static_cast<size_t>(expected[i].count));
    if (expected[i].last) {
      EXPECT_EQ(panes[i].items.back(), expected[i].last);
    }
  }
  EXPECT_EQ(panes[5].items[0], "PP-Enable_01");
  EXPECT_EQ(panes[7].items[14], "JimonTextSet");
  EXPECT_EQ(panes[8].paneName, "");
}

TEST_F(JobTicketTablesTest, PaneWithoutItemsEndsTheReserveList) {
  // "PDEName" GENERAL, Stamp with items for Stamp only: nothing is taken.
  ASSERT_EQ(ossFilterCreatePsPjlTables(&tables_, "PaneGap"), 0);
  EXPECT_TRUE(tables_.pjlItems.empty());
  EXPECT_TRUE(tables_.psItems.empty());
  // An empty "PDEName" array still counts as a pane list, so the built-in panes do not step in and
  // the list in use has no records at all.
  EXPECT_EQ(build(dict({{"Reserve", dict({{"PDEName", "<array/>"}})},
                        {"PDL_Compornents", dict({{"GENERAL", "<dict/>"}})}})),
            0);
  EXPECT_TRUE(pstDictEntriesPlist->empty());
}

TEST_F(JobTicketTablesTest, NoFileOrNoComponentsBuildsNothing) {
  EXPECT_EQ(ossFilterCreatePsPjlTables(&tables_, "Absent"), -1);
  // The model M7 exists, but "../M7" is not a plain folder name, so no path is made for it.
  EXPECT_EQ(ossFilterCreatePsPjlTables(&tables_, "../M7"), -1);
  EXPECT_EQ(build(dict({{"Reserve", "<dict/>"}})), -1);
  // The key is there but holds a string, which counts the same as a missing dictionary.
  EXPECT_EQ(build(dict({{"PDL_Compornents", str("GENERAL")}})), -1);
  EXPECT_EQ(build("<dict><key>PDL_Compornents</key><dict>"), -1);  // not a property list
  EXPECT_TRUE(tables_.pjlItems.empty());
  EXPECT_EQ(pstDictEntriesPlist, nullptr);
}

TEST_F(JobTicketTablesTest, OverlongTextsAreCutToTheirRooms) {
  std::string longName(1500, 'n');
  std::string rowName = longName.substr(0, 1023);  // a pane-list row
  // The "é" takes bytes 1024 and 1025, so a cut at 1024 bytes falls in the middle of it.
  std::string longValue = std::string(1023, 'v') + "\xc3\xa9" + "tail";
  std::string longTemplate(3000, 't');
  std::string pjl = dict({{"PDL_Type", str("PJL")},
                          {"Syntax", arr({dict({{"Value", str(longValue)},
                                                {"Argument", arr({str(longName)})},
                                                {"String", str(longTemplate)}})})}});
  auto ps = [](const std::string& dsc) {
    return dict({{"PDL_Type", str("PS")}, {"PS_DSC", str(dsc)}, {"Syntax", "<array/>"}});
  };
  std::string wide;
  for (int i = 0; i < 600; ++i) wide += "\xc3\xa9";  // 600 characters, 1200 bytes
  // The definition is stored under rowName, not longName, because the builder looks items up by
  // the name already cut to 1023 bytes; under the full name it would not be found.
  ASSERT_EQ(
      build(dict(
          {{"Reserve",
            dict({{"PDEName", arr({str("GENERAL")})},
                  {"JobTicketName", dict({{"GENERAL", arr({str(longName), str("Dsc1024"),
                                                           str("Dsc1025"), str("Wide")})}})}})},
           {"PDL_Compornents", dict({{"GENERAL", dict({{rowName, pjl},
                                                       {"Dsc1024", ps(std::string(1024, 'k'))},
                                                       {"Dsc1025", ps(std::string(1025, 'k'))},
                                                       {"Wide", ps(wide)}})}})}})),
      0);
  ASSERT_EQ(tables_.pjlItems.size(), 1u);
  const stPjlItem& item = tables_.pjlItems[0];
  EXPECT_EQ(item.name, rowName);
  EXPECT_EQ(item.syntax[0].value, std::string(1023, 'v'));  // the "é" would not fit whole
  // Argument names have room for 1024 bytes, one more than the item name made from the same text.
  EXPECT_EQ(item.syntax[0].arguments[0], longName.substr(0, 1024));
  EXPECT_EQ(item.syntax[0].templateText, longTemplate.substr(0, 2048));
  // All three PS items are kept, whatever became of their keywords.
  ASSERT_EQ(tables_.psItems.size(), 3u);
  EXPECT_EQ(tables_.psItems[0].dscKeyword, std::string(1024, 'k'));
  EXPECT_EQ(tables_.psItems[1].dscKeyword, "");  // longer than a keyword can be
  // 600 UTF-16 units are within the limit, so the keyword is cut instead of dropped: 1024 bytes
  // hold 512 whole "é".
  EXPECT_EQ(tables_.psItems[2].dscKeyword, wide.substr(0, 1024));
}

}  // namespace
