// renderer's arguments from the job's options (as the print dialog stores
// them and as the scheduler hands them on), and the page-info option that
// cupsParseOptions reads back whole.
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

TEST(PageInfoOption, IsReadBackWholeAndWinsOverTheJobsOwn) {
  for (const std::string path :
       {"/var/spool/cups/tmp/monopdffilter-Ab12/pageinfo", "/tmp/a b/it's \"here\"\\{x},y"}) {
    std::string options = "QNBookletPageCountFilename=/etc/passwd copies=1 " + pageInfoOption(path);
    cups_option_t* parsed = nullptr;
    int count = cupsParseOptions(options.c_str(), 0, &parsed);
    const char* value = cupsGetOption("QNBookletPageCountFilename", count, parsed);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(std::string(value), path);
    EXPECT_STREQ(cupsGetOption("copies", count, parsed), "1");
    cupsFreeOptions(count, parsed);
  }
}

}  // namespace
}  // namespace monopdffilter
