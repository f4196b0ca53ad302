// Tests of the command pipeline: the order of commands on each page, the
// page count of a pass, and the frame commands' calls into the engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CommandKeys.h"
#include "CommandProcessor.h"
#include "EndPageCmd.h"
#include "EndRenderCmd.h"
#include "RecordingEngine.h"
#include "StartPageCmd.h"
#include "StartRenderCmd.h"

namespace {

// An imposition command that records its executions in the engine's log.
class FakeCommand : public Command {
 public:
  // The pages argument is what calculatePage will answer, so a test sets the length of the pass
  // with it; 0 or less adds no page.
  FakeCommand(RecordingEngine* engine, std::string name, int pages)
      : Command(engine), name_(std::move(name)), pages_(pages) {}
  void execute(int page) override {
    // The cast holds because the constructor takes only a RecordingEngine, while the base class
    // keeps it as a plain RendererEngine.
    static_cast<RecordingEngine*>(engine_)->calls.push_back(name_ + " " + std::to_string(page));
  }
  int calculatePage() override {
    // Logging the question as well shows when the processor counts, which must be after the start
    // command and before the first page.
    static_cast<RecordingEngine*>(engine_)->calls.push_back(name_ + " count");
    return pages_;
  }

 private:
  std::string name_;
  int pages_;
};

// The four real frame commands, which count no pages by themselves; a test adds its imposition
// commands before handing the map over.
std::map<int, std::unique_ptr<Command>> frame(RecordingEngine* engine) {
  std::map<int, std::unique_ptr<Command>> commands;
  commands[kStartRenderKey] = std::make_unique<StartRenderCmd>(engine, "in.pdf", "out.pdf");
  commands[kStartPageKey] = std::make_unique<StartPageCmd>(engine);
  commands[kEndPageKey] = std::make_unique<EndPageCmd>(engine);
  commands[kEndRenderKey] = std::make_unique<EndRenderCmd>(engine);
  return commands;
}

TEST(CommandProcessorTest, RunsImpositionCommandsInKeyOrderBetweenPageBeginAndEnd) {
  RecordingEngine engine;
  auto commands = frame(&engine);
  // Added in descending key order (512, 128, 16), so the ascending order expected below can come
  // only from the keys.
  commands[kHolePunchKey] = std::make_unique<FakeCommand>(&engine, "holepunch", 1);
  commands[kFaxCoverKey] = std::make_unique<FakeCommand>(&engine, "fax", 2);
  commands[kBookletKey] = std::make_unique<FakeCommand>(&engine, "booklet", 1);
  CommandProcessor processor(std::move(commands));
  EXPECT_EQ(processor.process(), 0);
  // The largest count, 2 from the fax command, sets the length for all: booklet and hole punch
  // counted 1 but still run on page 2.
  EXPECT_EQ(engine.calls,
            (std::vector<std::string>{"beginRender in.pdf out.pdf", "booklet count", "fax count",
                                      "holepunch count", "beginPage 1", "booklet 1", "fax 1",
                                      "holepunch 1", "endPage", "beginPage 2", "booklet 2", "fax 2",
                                      "holepunch 2", "endPage", "endRender"}));
}

TEST(CommandProcessorTest, PerPageListIsPageBeginImpositionKeysPageEnd) {
  RecordingEngine engine;
  auto commands = frame(&engine);
  // Plain pointers are kept because the map takes the commands over; moving the map does not move
  // the commands, so the pointers can still be compared afterwards.
  auto* poster = new FakeCommand(&engine, "poster", 0);
  auto* booklet = new FakeCommand(&engine, "booklet", 0);
  Command* begin = commands[kStartPageKey].get();
  Command* end = commands[kEndPageKey].get();
  commands[kPosterKey].reset(poster);
  commands[kBookletKey].reset(booklet);
  CommandProcessor processor(std::move(commands));
  EXPECT_EQ(processor.getCommands(), (std::vector<Command*>{begin, booklet, poster, end}));
}

TEST(CommandProcessorTest, FramePassWithoutImpositionHasNoPages) {
  RecordingEngine engine;
  // Three source pages make no difference: the pass is as long as its commands say, and the frame
  // commands say nothing above 0.
  engine.sourcePages.resize(3);
  CommandProcessor processor(frame(&engine));
  processor.process();
  EXPECT_EQ(engine.calls, (std::vector<std::string>{"beginRender in.pdf out.pdf", "endRender"}));
}

TEST(CommandProcessorTest, PageCountIsTheLargestOfTheCommands) {
  RecordingEngine engine;
  CommandProcessor processor({});
  std::vector<Command*> none;
  EXPECT_EQ(processor.getOutputPageCount(none), 0);
  // The -4 tests the floor: the maximum starts at 0, so a negative count alone gives 0.
  FakeCommand a(&engine, "a", 3), b(&engine, "b", 7), c(&engine, "c", -4);
  std::vector<Command*> list = {&a, &b, &c};
  EXPECT_EQ(processor.getOutputPageCount(list), 7);
  std::vector<Command*> negative = {&c};
  EXPECT_EQ(processor.getOutputPageCount(negative), 0);
}

TEST(CommandProcessorTest, EmptyMapDoesNothing) {
  CommandProcessor processor({});
  // With no commands process returns before it looks for the start command or counts pages.
  EXPECT_EQ(processor.process(), 0);
}

TEST(CommandProcessorTest, FrameCommandsCallTheEngineWithTheirPages) {
  RecordingEngine engine;
  StartRenderCmd start(&engine, "src.pdf", "dst.pdf");
  StartPageCmd begin(&engine);
  EndPageCmd end(&engine);
  EndRenderCmd finish(&engine);
  // The commands are called directly, without a processor; only the page-begin command passes its
  // page number on to the engine.
  start.execute(0);
  begin.execute(3);
  end.execute(3);
  finish.execute(0);
  EXPECT_EQ(engine.calls, (std::vector<std::string>{"beginRender src.pdf dst.pdf", "beginPage 3",
                                                    "endPage", "endRender"}));
  EXPECT_EQ(start.calculatePage(), 0);
  EXPECT_EQ(finish.calculatePage(), 0);
}

}  // namespace
