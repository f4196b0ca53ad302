// Tests of the watermark command: its text and where it is placed, alone
// and with the calculator of the poster or the booklet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookletCTMCalculator.h"
#include "PosterCTMCalculator.h"
#include "PosterRenderCmd.h"
#include "RecordingEngine.h"
#include "TestOptions.h"
#include "WatermarkRenderCmd.h"

namespace {

// Compares the watermark command's engine calls, recorded as text, with the exact sequence
// expected. The command is run without a calculator, with a poster's and with a booklet's; with
// either calculator the text must sit between a saved and a restored state.
const char* kText = "drawText This Is Watermark And Poster Test 50 50";
const char* kMode = "setTextMode Arial 100 45 255 0 0 0.5";

TEST(WatermarkRenderCmdTest, DrawsTheTextUntransformedWithoutACalculator) {
  RecordingEngine engine;
  engine.sourcePages.assign(1, PageRect{0, 0, 792, 612, 0});
  WatermarkRenderCmd command(&engine, nullptr);
  EXPECT_EQ(command.calculatePage(), 0);
  command.execute(1);
  // There is one source page, so page 2 gets an empty box; the text is drawn all the same.
  command.execute(2);
  EXPECT_EQ(engine.calls,
            (std::vector<std::string>{"pageSize 1 0", kMode, kText, "pageSize 2 0", kMode, kText}));
}

TEST(WatermarkRenderCmdTest, FollowsThePosterTileItIsDrawnOn) {
  auto options = optionsFrom({"poster-size=2"});
  RecordingEngine engine;
  engine.sourcePages.assign(1, PageRect{0, 0, 792, 612, 0});
  PosterCTMCalculator calculator(options.get());
  PosterRenderCmd poster(&engine, options.get(), &calculator);
  WatermarkRenderCmd watermark(&engine, &calculator);
  poster.calculatePage();
  for (int page = 1; page <= 4; ++page) {
    engine.calls.clear();
    poster.execute(page);
    // The fourth call of the poster's page has to be its setCTM, as the watermark's third is
    // compared with it. A change in the order of the poster's calls moves this index.
    std::string tile = engine.calls[3];
    engine.calls.clear();
    watermark.execute(page);
    // Enlarged and shifted with the tile, but not clipped to it.
    EXPECT_EQ(engine.calls,
              (std::vector<std::string>{"pageSize " + std::to_string(page) + " 0", "saveState",
                                        tile, kMode, kText, "restoreState"}))
        << page;
  }
}

TEST(WatermarkRenderCmdTest, TurnsWithTheBookletRuleOfTheBoxPassed) {
  auto options = optionsFrom({"landscape-orientation=270"});
  RecordingEngine engine;
  engine.sourcePages.assign(2, PageRect{0, 0, 792, 612, 0});
  BookletCTMCalculator calculator(options.get());
  WatermarkRenderCmd command(&engine, &calculator);
  command.execute(1);
  // The numbers are rotation, x offset, y offset and scale: a half turn, a shift by -612 and -792,
  // and no enlargement.
  EXPECT_EQ(engine.calls,
            (std::vector<std::string>{"pageSize 1 0", "saveState", "setCTM 180 -612 -792 1", kMode,
                                      kText, "restoreState"}));
}

}  // namespace
