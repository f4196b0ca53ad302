// Tests of the fax cover command with a recording engine: the page order
// beside the cover on each system, the margins, and the rows of the cover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FaxCoverCTMCalculator.h"
#include "FaxRendererCmd.h"
#include "RecordingEngine.h"
#include "TestLocale.h"
#include "TestOptions.h"
#include "TraceTestSupport.h"

namespace {

// Runs the fax command as a pass does, counting first and then executing each page, and compares
// what the engine recorded. Each run builds new options, source pages and a new command, but the
// engine's log keeps growing, so a test that runs more than once clears it in between. The cover
// is checked through its paragraph entries, picked out of that log. A faked system outlasts the
// command that read it, so it is removed after each test.
class FaxRendererCmdTest : public ::testing::Test {
 protected:
  void TearDown() override { setOSDetailsSourceForTesting(nullptr); }

  // Runs the command as a pass does, for every page it counts.
  std::vector<std::string> run(const std::vector<std::string>& args, int pages,
                               PageRect box = PageRect{0, 0, 792, 612, 0}) {
    options = optionsFrom(args);
    engine.sourcePages.assign(static_cast<size_t>(pages), box);
    FaxCoverCTMCalculator calculator(options.get());
    FaxRendererCmd command(&engine, options.get(), &calculator);
    count = command.calculatePage();
    for (int page = 1; page <= count; ++page) {
      // The marker shows which output page the calls after it belong to.
      engine.calls.push_back("page " + std::to_string(page));
      command.execute(page);
    }
    return engine.calls;
  }
  std::vector<std::string> paragraphs() const {
    std::vector<std::string> found;
    for (const std::string& call : engine.calls) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      if (call.rfind("paragraph ", 0) == 0) found.push_back(call);
    }
    return found;
  }

  std::unique_ptr<PrintOption> options;
  RecordingEngine engine;
  int count = 0;
};

TEST_F(FaxRendererCmdTest, BeforeTenTenTheCoverIsAddedInFront) {
  for (const char* release : {"13.4.0", ""}) {  // OS X 10.9, and Linux
    engine.calls.clear();
    if (*release) tracetest::fakeSystem("Darwin", release);
    run({"faxcover=1", "count-title=Pages:"}, 3);
    EXPECT_EQ(count, 4) << release;
    EXPECT_EQ(engine.renderedPages(), (std::vector<int>{1, 2, 3})) << release;
    ASSERT_EQ(paragraphs().size(), 6u);
    // Row 4 is the page count, after recipient, sender, date and subject; its text must end in 3,
    // the four output pages less the cover.
    EXPECT_NE(paragraphs()[4].find("] Pages: ["), std::string::npos) << paragraphs()[4];
    EXPECT_EQ(paragraphs()[4].substr(paragraphs()[4].size() - 2), " 3");
  }
}

TEST_F(FaxRendererCmdTest, FromTenTenTheCoverTakesThePlaceOfPageOne) {
  tracetest::fakeSystem("Darwin", "14.0.0");
  run({"faxcover=1"}, 3);
  EXPECT_EQ(count, 3);
  // Source page 1 is never rendered, as the cover stands in its place.
  EXPECT_EQ(engine.renderedPages(), (std::vector<int>{2, 3}));
  // Three output pages less the cover leave 2.
  EXPECT_EQ(paragraphs()[4].substr(paragraphs()[4].size() - 2), " 2");
}

TEST_F(FaxRendererCmdTest, TheRowsOfTheCoverInsideMarginsOfFivePercent) {
  run({"faxcover=1", "to-title=To:", "to=Bob", "from-title=From:", "from=Alice", "date-title=Date:",
       "subject-title=Subject:", "subject=Plans", "count-title=Pages:", "body=See you"},
      1);
  std::vector<std::string> rows = paragraphs();
  ASSERT_EQ(rows.size(), 6u);
  // The box is 792 high and 612 wide, so the margins are 39.6 and 30.6; taking each off twice
  // leaves 712.8 by 550.8.
  const std::string frame = "paragraph 0 frame 30.6 39.6 712.8 550.8 ";
  const std::string caption = "[25% a1 f0 Times-Roman 15 u0] ";
  const std::string text = "[75% a0 f0 Times-Roman 15 u0] ";
  // The first row starts one vertical margin down, at 39.6, and each row up to the page count 5
  // further, which is the spacing.
  EXPECT_EQ(rows[0], frame + "at 0 39.6 spacing 5 " + caption + "To: " + text + "Bob");
  EXPECT_EQ(rows[1], frame + "at 0 44.6 spacing 5 " + caption + "From: " + text + "Alice");
  // The date changes with the clock, so only the start of the row is compared here and the shape
  // of the date below.
  EXPECT_EQ(rows[2].rfind(frame + "at 0 49.6 spacing 5 " + caption + "Date: " + text, 0), 0u);
  EXPECT_EQ(rows[3], frame + "at 0 54.6 spacing 5 " + caption +
                         "Subject: " + "[75% a0 f1 Times-Roman 15 u0] Plans");
  EXPECT_EQ(rows[4], frame + "at 0 59.6 spacing 5 " + caption + "Pages: " + text + "1");
  // The row before starts at 59.6; the spacing of 5 and the message's own offset of 25 bring it to
  // 89.6.
  EXPECT_EQ(rows[5], frame + "at 0 89.6 spacing 5 [100% a0 f0 Times-Roman 15 u0] See you");
  // The date: weekday, month, day, time, zone, year.
  std::string date = rows[2].substr(rows[2].find(text) + text.size());
  // Six fields are parted by five spaces, and the time brings the two colons.
  EXPECT_EQ(std::count(date.begin(), date.end(), ' '), 5) << date;
  EXPECT_EQ(std::count(date.begin(), date.end(), ':'), 2) << date;
}

struct MarginCase {
  double width, height, horizontal, vertical;
};

TEST_F(FaxRendererCmdTest, MarginsAreFivePercentOfThePageAndAtLeastFifteenPoints) {
  // For 200 by 1000, five percent of the width is 10 and is raised to 15, while the height gives
  // 50; 100 by 100 meets the minimum both ways.
  const MarginCase cases[] = {
      {612, 792, 30.6, 39.6}, {420, 595, 21, 29.75}, {200, 1000, 15, 50}, {100, 100, 15, 15}};
  for (const MarginCase& c : cases) {
    engine.calls.clear();
    // The height goes in before the width, as PageRect lists them in that order.
    run({"faxcover=1"}, 1, PageRect{0, 0, c.height, c.width, 0});
    std::vector<std::string> rows = paragraphs();
    ASSERT_FALSE(rows.empty());
    char frame[96];
    std::snprintf(frame, sizeof frame, "paragraph 0 frame %g %g %g %g at 0 %g ", c.horizontal,
                  c.vertical, c.height - 2 * c.vertical, c.width - 2 * c.horizontal, c.vertical);
    // Only the frame and the first row's start are compared; the rest of the row does not depend
    // on the margins.
    EXPECT_EQ(rows[0].rfind(frame, 0), 0u) << rows[0];
  }
}

TEST_F(FaxRendererCmdTest, AQuarterTurnedFirstPageTurnsTheCoverWithinASavedState) {
  run({"faxcover=1"}, 2, PageRect{0, 0, 612, 792, 90});
  std::vector<std::string> expected = {"page 1", "pageSize 1 1", "saveState", "setCTM 90 0 -792 1"};
  ASSERT_GT(engine.calls.size(), 4u);
  // The order matters here: the state has to be saved before the matrix is set, or the restore
  // would not undo the turn.
  EXPECT_EQ(std::vector<std::string>(engine.calls.begin(), engine.calls.begin() + 4), expected);
  auto page2 = std::find(engine.calls.begin(), engine.calls.end(), "page 2");
  ASSERT_NE(page2, engine.calls.end());
  // The entry just before the marker is page 1's last call, so the turn has ended before page 2
  // begins.
  EXPECT_EQ(*(page2 - 1), "restoreState");
}

TEST_F(FaxRendererCmdTest, RightToLeftFollowsTheLanguage) {
  struct Case {
    const char* lang;
    int direction;
  };
  for (Case c : {Case{"he", 1}, Case{"ar", 1}, Case{"he_IL.UTF-8", 0}, Case{"en_US", 0}}) {
    ScopedLocale locale(nullptr, c.lang);
    engine.calls.clear();
    // The option rtl=1 is given every time, so the direction differs by language alone.
    run({"faxcover=1", "rtl=1"}, 1);
    EXPECT_EQ(paragraphs()[0].rfind("paragraph " + std::to_string(c.direction), 0), 0u) << c.lang;
  }
}

TEST_F(FaxRendererCmdTest, APagePastTheListDrawsNothing) {
  options = optionsFrom({"faxcover=1"});
  engine.sourcePages.assign(2, PageRect{0, 0, 792, 612, 0});
  FaxCoverCTMCalculator calculator(options.get());
  FaxRendererCmd command(&engine, options.get(), &calculator);
  // Counting comes first because the page list is built from the count: two source pages and a
  // cover in front make 3.
  EXPECT_EQ(command.calculatePage(), 3);
  // Page 4 is past the three entries and page 0 comes before the first, so neither reaches the
  // engine.
  command.execute(4);
  command.execute(0);
  EXPECT_TRUE(engine.calls.empty());
  // The first execute built the list even though it drew nothing; the leading 0 is the cover's
  // place.
  EXPECT_EQ(command.getPageList(), (std::vector<int>{0, 1, 2}));
}

}  // namespace
