// renderer's arguments from the job's options (as the print dialog stores
// them and as the scheduler hands them on), and psfinisher's options with
// this run's page-info file, read back whole by cupsParseOptions.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include "RendererOptions.h"

namespace monopdffilter {
namespace {

struct Case {
  const char* name;
  const char* options;
  std::vector<std::string> renderer;
};

const Case kCases[] = {
    {"NormalLayout", "QNBookletFold=False QNPosterEnablePS=False", {}},
    {"NoLayoutKeys", "media=A4", {}},
    // The booklet's options count only for a booklet.
    {"CoverWithoutBooklet",
     "QNBookletFold=False QNBookletCoverPage=True QenBookletSheetsPerBundle=2",
     {}},
    {"BookletAlone", "QNBookletFold=True", {"booklet=true"}},
    // lp sends "True" as a boolean, which the scheduler hands the filters
    // as the name alone ("no" in front for false).
    {"TheSchedulersBooleans",
     "QNBookletFold QNBookletCoverPage QNOutsideFrontCover noQNInsideFrontCover "
     "QNInsideBackCover noQNOutsideBackCover",
     {"booklet=true", "cover=ynyn"}},
    {"TheSchedulersFalse", "noQNBookletFold QNBookletCoverPage", {}},
    {"AnyCaseOfTrue", "QNBookletFold=TRUE QNBookletCoverPage=true", {"booklet=true", "cover=nnnn"}},
    {"OtherValuesAreNoBooklet", "QNBookletFold=yes", {}},
    {"AllFourCovers",
     "QNBookletFold=True QNBookletCoverPage=True QNOutsideFrontCover=True "
     "QNInsideFrontCover=True QNInsideBackCover=True QNOutsideBackCover=True",
     {"booklet=true", "cover=yyyy"}},
    // Outside front, inside front, inside back, outside back.
    {"CoversInRenderersOrder",
     "QNBookletFold=True QNBookletCoverPage=True QNOutsideFrontCover=True "
     "QNInsideFrontCover=False QNInsideBackCover=True QNOutsideBackCover=False",
     {"booklet=true", "cover=ynyn"}},
    {"AMissingCoverKeyIsNotPrinted",
     "QNBookletFold=True QNBookletCoverPage=True QNOutsideBackCover=True",
     {"booklet=true", "cover=nnny"}},
    {"CoverPageOff",
     "QNBookletFold=True QNBookletCoverPage=False QNOutsideFrontCover=True",
     {"booklet=true"}},
    {"SheetsPerBundle",
     "QNBookletFold=True QenBookletSheetsPerBundle=3",
     {"booklet=true", "signature=3"}},
    {"SheetsPerBundleThatIsNoNumber",
     "QNBookletFold=True QenBookletSheetsPerBundle=All",
     {"booklet=true"}},
    {"SheetsPerBundleWithASign",
     "QNBookletFold=True QenBookletSheetsPerBundle=-2",
     {"booklet=true"}},
    {"SheetsPerBundleTooLong",
     "QNBookletFold=True QenBookletSheetsPerBundle=12345678901",
     {"booklet=true"}},
    {"Everything",
     "QNBookletFold=True QNBookletCoverPage=True QNOutsideFrontCover=True "
     "QNInsideFrontCover=True QNInsideBackCover=True QNOutsideBackCover=True "
     "QenBookletSheetsPerBundle=2",
     {"booklet=true", "cover=yyyy", "signature=2"}},
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class RendererOptionsTest : public ::testing::TestWithParam<Case> {};

TEST_P(RendererOptionsTest, FollowTheBookletKeys) {
  EXPECT_EQ(rendererOptions(GetParam().options), GetParam().renderer);
}

INSTANTIATE_TEST_SUITE_P(Cases, RendererOptionsTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Every option as "name=value", in cupsParseOptions' order.
std::vector<std::string> parsed(const std::string& text) {
  cups_option_t* options = nullptr;
  int count = cupsParseOptions(text.c_str(), 0, &options);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i)
    out.push_back(std::string(options[i].name) + "=" + options[i].value);
  cupsFreeOptions(count, options);
  return out;
}

TEST(FinisherOptions, KeepTheJobsOptionsAndNameOnlyThisRunsPageInfo) {
  struct FinisherCase {
    const char* job;
    std::string path;
    std::vector<std::string> options;
  } cases[] = {
      {"QNBookletPageCountFilename=/etc/passwd copies=1",
       "/var/spool/cups/tmp/monopdffilter-Ab12/pageinfo",
       {"copies=1", "QNBookletPageCountFilename=/var/spool/cups/tmp/monopdffilter-Ab12/pageinfo"}},
      // Values that need quoting come back whole, booleans as cupsd writes
      // them as their value.
      {"JRUSERNAME='J\\\"o {x}, y' QNBookletFold noQNPosterEnablePS JRHOLDKEY=''",
       "/tmp/a b/it's \"here\"\\{x},y\f\v",
       {"JRHOLDKEY=", "JRUSERNAME=J\"o {x}, y", "QNBookletFold=true",
        "QNBookletPageCountFilename=/tmp/a b/it's \"here\"\\{x},y\f\v", "QNPosterEnablePS=false"}},
      // cupsParseOptions stops at an option without a name: what it read
      // is what psfinisher gets, with the page-info file.
      {"a=1 =2 b=3", "/p", {"a=1", "QNBookletPageCountFilename=/p"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parsed(finisherOptions(c.job, c.path)), c.options) << c.job;
  }
}

}  // namespace
}  // namespace monopdffilter
