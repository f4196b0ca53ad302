// psjobfilter with what the package installs: the sample colour PPD and
// the M7 job-ticket tables, as a queue made from them would run it. The
// other tests use PPDs and tables of their own; these catch what only the
// shipped files hold (the PPD's groups as libcups reads them, the tables'
// templates).
#include <cups/ppd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "psjobfilter/FilterTestSupport.h"
#include "support/Text.h"

namespace {

using psjobtest::FilterJob;
using psjobtest::JobSetup;
using psjobtest::optionsArgument;
using psjobtest::pjlHeaderLines;
using psjobtest::readFixture;

using Pairs = std::vector<std::pair<std::string, std::string>>;

psjobtest::JobRun runShipped(const std::string& job, const std::string& options) {
  FilterJob filter;
  psjobtest::JobRun r = filter.run(job, JobSetup().shipped().opts(options));
  EXPECT_EQ(r.status, 0) << options;
  std::string why;
  EXPECT_TRUE(psjobtest::renders(r.out, &why)) << options << "\n" << why;
  EXPECT_TRUE(filter.tempFiles().empty());
  return r;
}

TEST(ShippedData, SamplePpdKeepsTheMediaTypeInTheTrayGroup) {
  ppd_file_t* ppd = ppdOpenFile(psjobtest::shippedPpd().c_str());
  ASSERT_NE(ppd, nullptr);
  bool found = false;
  for (int g = 0; g < ppd->num_groups; ++g) {
    if (std::string(ppd->groups[g].name) != "*Tray") continue;
    for (int o = 0; o < ppd->groups[g].num_options; ++o) {
      found = found || std::string(ppd->groups[g].options[o].keyword) == "MediaType";
    }
  }
  ppdClose(ppd);
  EXPECT_TRUE(found);
}

TEST(ShippedData, BodySheetsAfterACoverGetTheJobsMediaType) {
  const std::string options =
      "FrontCoverPage=True FrontCoverOption=PrintedSingle FrontCoverTray=Tray2 "
      "VDInputSlot=Tray3 MediaType=Recycled";
  psjobtest::JobRun r = runShipped(readFixture("pstops/seven-pages-1up.ps"), options);
  std::vector<std::string> events = psjobtest::sheetEvents(r.out);
  const std::string plain = "<</MediaType (plain)>>setpagedevice";
  const std::string recycled = "<</MediaType (Recycled)>>setpagedevice";
  // The cover on plain paper from its tray, then the body from its own tray
  // on its own media.
  auto cover = std::find(events.begin(), events.end(), plain);
  ASSERT_NE(cover, events.end());
  auto body = std::find(cover, events.end(), "tray 1>>setpagedevice");
  ASSERT_NE(body, events.end());
  ASSERT_NE(body + 1, events.end());
  EXPECT_EQ(*(body + 1), recycled);
}

TEST(ShippedData, LongValuesNeverCutAHeaderCommand) {
  const std::string key(1200, 'K');
  const Pairs options = {
      {"VDSection", "True"},
      {"SectionName", testsupport::hexText(std::string(1100, 'S'))},
      {"SectionKey", testsupport::hexText(key).substr(0, 1026)},
      {"SendEMail", "True"},
      {"EmailAddress", testsupport::hexText("ops@example.com")},
  };
  psjobtest::JobRun r = runShipped("%!PS\nshowpage\n", optionsArgument(options));
  std::vector<std::string> lines = pjlHeaderLines(r.out);
  ASSERT_EQ(lines.size(), 5u);
  // One command a line, each with its closing quote.
  for (const std::string& line : lines) {
    EXPECT_EQ(line.rfind("@PJL SET ", 0), 0u) << line;
    EXPECT_EQ(line.find("@PJL", 1), std::string::npos) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '"') % 2, 0) << line;
  }
  EXPECT_EQ(lines[2].substr(0, 24), "@PJL SET SECTIONKEY = \"4");
  EXPECT_EQ(lines[3], "@PJL SET MAILNOTICE = ON");
  EXPECT_EQ(lines[4], "@PJL SET MAILADDRESS = \"ops@example.com\"");
}

TEST(ShippedData, NumericSettingsOfTheTablesTakeNumbersOnly) {
  struct Case {
    Pairs options;
    std::vector<std::string> header;
  } cases[] = {
      {{{"VDCollate", "True"}, {"com.apple.print.PrintSettings.PMCopies..n.", "3"}},
       {"@PJL SET QTY = 3"}},
      {{{"VDCollate", "True"}, {"com.apple.print.PrintSettings.PMCopies..n.", "3 x"}}, {}},
      {{{"OutputMethod", "Store"}, {"BoxNumber", testsupport::hexText("12")}},
       {"@PJL SET HOLD = STORE", "@PJL SET BOXNUMBER = 12"}},
      // Not a box number: the setting counts as absent, as without it.
      {{{"OutputMethod", "Store"}, {"BoxNumber", testsupport::hexText("12 @PJL SET HOLD = OFF")}},
       {}},
  };
  for (const Case& c : cases) {
    psjobtest::JobRun r = runShipped("%!PS\nshowpage\n", optionsArgument(c.options));
    std::vector<std::string> lines = pjlHeaderLines(r.out);
    EXPECT_EQ(lines, c.header) << optionsArgument(c.options);
  }
}

}  // namespace
