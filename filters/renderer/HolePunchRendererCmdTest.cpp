// Tests of the hole-punch command: the pages in order, each turned for
// right to left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HolePunchCTMCalculator.h"
#include "HolePunchRendererCmd.h"
#include "RecordingEngine.h"
#include "TestOptions.h"

namespace {

// Runs the command over a document of three pages (portrait, landscape, portrait rotated by 90)
// and returns the engine's recorded calls, which the tests compare in order. As in a real job,
// calculatePage comes before the first execute; extraPages asks for pages beyond its count.
std::vector<std::string> run(const std::vector<std::string>& args, int extraPages = 0) {
  auto options = optionsFrom(args);
  RecordingEngine engine;
  engine.sourcePages = {{0, 0, 792, 612, 0}, {0, 0, 612, 792, 0}, {0, 0, 792, 612, 90}};
  HolePunchCTMCalculator calculator(options.get());
  HolePunchRendererCmd command(&engine, options.get(), &calculator);
  int count = command.calculatePage();
  EXPECT_EQ(count, 3);
  for (int page = 1; page <= count + extraPages; ++page) command.execute(page);
  return engine.calls;
}

// Without a matrix there is nothing to undo, so no saveState, setCTM or restoreState may appear.
TEST(HolePunchRendererCmdTest, LeftToRightCopiesThePagesUntransformed) {
  EXPECT_EQ(run({"holepunch=true"}),
            (std::vector<std::string>{"pageSize 1 1", "renderPage 1", "pageSize 2 1",
                                      "renderPage 2", "pageSize 3 1", "renderPage 3"}));
}

// The save and restore around each page keep one turn from adding to the next. Page 2 is 612 high
// and 792 wide, so its offset is -792 -612, the other way round from its neighbours.
TEST(HolePunchRendererCmdTest, RightToLeftTurnsEveryPage) {
  EXPECT_EQ(
      run({"holepunch=true", "rtl=1"}),
      (std::vector<std::string>{
          "pageSize 1 1", "saveState", "setCTM 180 -612 -792 1", "renderPage 1", "restoreState",
          "pageSize 2 1", "saveState", "setCTM 180 -792 -612 1", "renderPage 2", "restoreState",
          "pageSize 3 1", "saveState", "setCTM 180 -612 -792 1", "renderPage 3", "restoreState"}));
}

TEST(HolePunchRendererCmdTest, PagesPastItsCountDrawNothing) {
  std::vector<std::string> calls = run({"holepunch=true", "rtl=1"}, 3);
  int renders = 0;
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. Six pages are asked for here and three are rendered.
  for (const std::string& call : calls) renders += call.rfind("renderPage", 0) == 0 ? 1 : 0;
  EXPECT_EQ(renders, 3);
}

}  // namespace
