// Tests of manual duplex with a recording engine: the print order of every
// tray and bin facing, the page-info entries, the instruction page's texts,
// arrow and layout.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ManualDuplexRenderCmd.h"
#include "PosterCTMCalculator.h"
#include "RecordingEngine.h"
#include "ResourceHandler.h"
#include "TestLocale.h"
#include "TestOptions.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

// Answers every key with the key itself, and records the keys asked for.
class KeyEcho : public ResourceHandler {
 public:
  bool initialize() override { return true; }
  std::string getLocalizedString(const std::string& key) override {
    // The order is kept, so a test can check which key was asked for first and which last.
    asked.push_back(key);
    return key;
  }
  std::vector<std::string> asked;
};

// Always names both facings, so no case depends on the defaults of the options.
std::vector<std::string> facing(bool trayUp, bool binUp) {
  return {"manualduplex=true", trayUp ? "trayfacing=Tray_FaceUp" : "trayfacing=Tray_FaceDown",
          binUp ? "binfacing=Bin_FaceUp" : "binfacing=Bin_FaceDown"};
}

// In the order 0 is a blank page; instruction and blank are positions in it, counted from 1.
struct OrderCase {
  int pages;
  std::vector<std::string> extra;  // number-up, booklet
  bool trayUp, binUp;
  std::vector<int> order;
  int instruction, blank;
};

// Three pages with two to a side show the padding: front 1 2, instruction side 0 0, back 3 0,
// blank side 0 0, so the positions are 3 and 7. The booklet case asks for four to a side but
// expects the order of two. A single page still gets a back side, which is why its order has four
// entries.
TEST(ManualDuplexRenderCmdTest, PrintOrderForEveryFacing) {
  const OrderCase cases[] = {
      {5, {}, true, true, {1, 3, 5, 0, 2, 4, 0, 0}, 4, 8},
      {5, {}, true, false, {0, 1, 3, 5, 0, 4, 2, 0}, 1, 8},
      {5, {}, false, true, {5, 3, 1, 0, 0, 2, 4, 0}, 4, 5},
      {5, {}, false, false, {0, 2, 4, 0, 0, 1, 3, 5}, 1, 5},
      {8, {"number-up=2"}, true, true, {1, 2, 5, 6, 0, 0, 3, 4, 7, 8, 0, 0}, 5, 11},
      {8, {"booklet=true", "number-up=4"}, true, true, {1, 2, 5, 6, 0, 0, 3, 4, 7, 8, 0, 0}, 5, 11},
      {1, {}, false, false, {0, 0, 0, 1}, 1, 3},
      {6, {}, true, false, {0, 1, 3, 5, 6, 4, 2, 0}, 1, 8},
      {3, {"number-up=2"}, true, true, {1, 2, 0, 0, 3, 0, 0, 0}, 3, 7},
      {2, {}, false, true, {1, 0, 0, 2}, 2, 3},
  };
  for (const OrderCase& c : cases) {
    std::vector<std::string> args = facing(c.trayUp, c.binUp);
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    auto options = optionsFrom(args);
    RecordingEngine engine;
    // The number of entries is the document's page count; their size has no effect on the order.
    engine.sourcePages.assign(static_cast<size_t>(c.pages), PageRect{0, 0, 792, 612, 0});
    PosterCTMCalculator calculator(options.get());
    ManualDuplexRenderCmd command(&engine, options.get(), &calculator);
    std::string name = std::to_string(c.pages) + (c.trayUp ? " tray up" : " tray down") +
                       (c.binUp ? " bin up" : " bin down");
    EXPECT_EQ(command.calculatePage(), static_cast<int>(c.order.size())) << name;
    EXPECT_EQ(command.getPrintOrder(), c.order) << name;
    EXPECT_EQ(command.getInstructionPage(), c.instruction) << name;
    EXPECT_EQ(command.getBlankPage(), c.blank) << name;
    // Counted once.
    EXPECT_EQ(command.calculatePage(), static_cast<int>(c.order.size())) << name;
  }
}

struct InfoCase {
  bool trayUp, binUp;
  std::string expected;
};

// PAGE_COUNT is the length of the print order, not of the document: three fronts, three backs, the
// instruction page and the blank side make 8 out of 5 pages.
TEST(ManualDuplexRenderCmdTest, ThePageInfoEntriesOfTheFiveExamplePages) {
  const InfoCase cases[] = {
      {true, true, "MDUPLX_BLANK_PAGE=8\r\nMDUPLX_INSTR_PAGE=4\r\nPAGE_COUNT=8"},
      {true, false, "MDUPLX_BLANK_PAGE=8\r\nMDUPLX_INSTR_PAGE=1\r\nPAGE_COUNT=8"},
      {false, true, "MDUPLX_BLANK_PAGE=5\r\nMDUPLX_INSTR_PAGE=4\r\nPAGE_COUNT=8"},
      {false, false, "MDUPLX_BLANK_PAGE=5\r\nMDUPLX_INSTR_PAGE=1\r\nPAGE_COUNT=8"},
  };
  for (const InfoCase& c : cases) {
    testsupport::TempDir dir;
    std::vector<std::string> args = facing(c.trayUp, c.binUp);
    args.push_back("tmpfile=" + dir.file("pageinfo"));
    auto options = optionsFrom(args);
    RecordingEngine engine;
    engine.sourcePages.assign(5, PageRect{0, 0, 792, 612, 0});
    ManualDuplexRenderCmd command(&engine, options.get(), nullptr);
    int count = command.calculatePage();
    // Every page is executed as in a real run, although the entries are written at the instruction
    // page alone.
    for (int page = 1; page <= count; ++page) command.execute(page);
    // The options are destroyed before the file is read, so anything they do with it on
    // destruction is part of what is compared.
    options.reset();
    EXPECT_EQ(testsupport::readFile(dir.file("pageinfo")), c.expected);
  }
}

// The order is 1 3 5 0 2 4 0 0. Its fourth entry is drawn instead of rendered, which leaves seven
// rendered pages, two of them blank.
TEST(ManualDuplexRenderCmdTest, BlankEntriesAreBlankPagesAndTheInstructionPageIsDrawn) {
  auto options = optionsFrom(facing(true, true));
  RecordingEngine engine;
  engine.sourcePages.assign(5, PageRect{0, 0, 792, 612, 0});
  ManualDuplexRenderCmd command(&engine, options.get(), nullptr);
  int count = command.calculatePage();
  // Runs two pages past the end, which must add no call to the engine.
  for (int page = 1; page <= count + 2; ++page) command.execute(page);
  // Page 4 is the instruction page; the rest as the order has them.
  EXPECT_EQ(engine.renderedPages(), (std::vector<int>{1, 3, 5, 2, 4, 0, 0}));
  // Heading, information and to-do text are a paragraph each, even though no handler is set and
  // all three are empty.
  EXPECT_EQ(engine.count("paragraph "), 3);
  EXPECT_EQ(engine.count("shape "), 1);
}

// With no pages the instruction position stays 0, so executing page 1 must neither reach the
// engine nor create the page-info file.
TEST(ManualDuplexRenderCmdTest, NoPagesNoOrderNoEntries) {
  testsupport::TempDir dir;
  auto options = optionsFrom({"manualduplex=true", "tmpfile=" + dir.file("pageinfo")});
  RecordingEngine engine;
  ManualDuplexRenderCmd command(&engine, options.get(), nullptr);
  EXPECT_EQ(command.calculatePage(), 0);
  command.execute(1);
  options.reset();
  EXPECT_FALSE(testsupport::fileExists(dir.file("pageinfo")));
  EXPECT_TRUE(engine.calls.empty());
}

// A null feed leaves the option out; the expected key is then the same as for Feed_Rear. An empty
// key stands for a combination without an information text.
struct KeyCase {
  bool trayUp, binUp;
  const char* feed;
  std::string key;
};

TEST(ManualDuplexRenderCmdTest, TheInformationTextFollowsTrayBinAndFeed) {
  const KeyCase cases[] = {
      {true, true, "Feed_Rear", "INSTRUCTION_PAGE_INFO_FACE_AWAY_ARROW_DOWN"},
      {true, false, "Feed_Rear", "INSTRUCTION_PAGE_INFO_FACE_DOWN_ARROW_AWAY"},
      {true, false, "Feed_Front", "INSTRUCTION_PAGE_INFO_FACE_DOWN_ARROW_TOWARDS"},
      {false, true, "Feed_Rear", "INSTRUCTION_PAGE_INFO_FACE_UP_ARROW_AWAY"},
      {false, false, nullptr, "INSTRUCTION_PAGE_INFO_FACE_UP_ARROW_AWAY"},
      {false, false, "Feed_Front", "INSTRUCTION_PAGE_INFO_FACE_UP_ARROW_TOWARDS"},
      {true, true, "Feed_Front", ""},
      {false, true, "Feed_Front", ""},
  };
  for (const KeyCase& c : cases) {
    std::vector<std::string> args = facing(c.trayUp, c.binUp);
    if (c.feed) args.push_back(std::string("feeddirection=") + c.feed);
    auto options = optionsFrom(args);
    KeyEcho texts;
    // No engine is needed, since init only chooses texts and the arrow's direction.
    ManualDuplexRenderCmd command(nullptr, options.get(), nullptr);
    command.setLocalizedResHandler(&texts);
    EXPECT_TRUE(command.init());
    EXPECT_EQ(command.getInfoText(), c.key) << c.trayUp << c.binUp << (c.feed ? c.feed : "-");
    // Heading and to-do text are asked for in every case, also where no information key is chosen.
    EXPECT_EQ(texts.asked.front(), "INSTRUCTION_PAGE_HEADING");
    EXPECT_EQ(texts.asked.back(), "INSTRUCTION_PAGE_TODO");
  }
}

// The last case has both settings at odds: the booklet turns the arrow although the binding alone
// would leave it at 0.
TEST(ManualDuplexRenderCmdTest, TheArrowPointsDownForBookletsAndTumbleBinding) {
  struct Case {
    std::vector<std::string> args;
    eDirection direction;
  };
  const Case cases[] = {
      {{"manualduplex=true"}, 0},
      {{"manualduplex=true", "Duplex=DuplexNoTumble"}, 0},
      {{"manualduplex=true", "Duplex=DuplexTumble"}, 1},
      {{"manualduplex=true", "booklet=true", "Duplex=DuplexNoTumble"}, 1},
  };
  for (const Case& c : cases) {
    auto options = optionsFrom(c.args);
    ManualDuplexRenderCmd command(nullptr, options.get(), nullptr);
    command.init();
    EXPECT_EQ(command.getArrowDirection(), c.direction) << c.args.back();
  }
}

// Without a handler each text is empty, and init still reports success.
TEST(ManualDuplexRenderCmdTest, WithoutTextsThePageIsDrawnWithEmptyTexts) {
  auto options = optionsFrom(facing(false, false));
  ManualDuplexRenderCmd command(nullptr, options.get(), nullptr);
  EXPECT_TRUE(command.init());
  EXPECT_EQ(command.getInfoText(), "");
}

TEST(ManualDuplexRenderCmdTest, TheInstructionPageLayout) {
  for (const char* lang : {"en_US.UTF-8", "he_IL.UTF-8"}) {
    ScopedLocale locale(nullptr, lang);
    auto options = optionsFrom(facing(false, false));
    RecordingEngine engine;
    engine.sourcePages.assign(2, PageRect{0, 0, 792, 612, 0});
    // A fixed row height makes the positions below predictable.
    engine.paragraphHeight = 20;
    KeyEcho texts;
    ManualDuplexRenderCmd command(&engine, options.get(), nullptr);
    command.setLocalizedResHandler(&texts);
    command.calculatePage();
    // With tray and bin both face down the instruction page is the first one.
    command.execute(1);
    // The language changes only this number; positions, fonts and alignment are expected to be the
    // same for both.
    std::string direction = lang[0] == 'h' ? "1" : "0";
    // The frame is the page less its margins: 792 - 2 * 39.6 = 712.8 high and 612 - 2 * 30.6 =
    // 550.8 wide.
    const std::string frame = "paragraph " + direction + " frame 30.6 39.6 712.8 550.8 ";
    // Each row starts below the previous one plus a spacing of 5, and text rows add 39.6 above
    // themselves. The arrow is at 39.6 + 20 + 5 = 64.6, the information text at 64.6 + 396 + 5 +
    // 39.6 = 505.2, the to-do text at 505.2 + 20 + 5 + 39.6 = 569.8.
    EXPECT_EQ(engine.calls,
              (std::vector<std::string>{
                  "pageSize 1 0",
                  frame + "at 0 39.6 spacing 5 [100% a2 f1 Arial 20 u1] INSTRUCTION_PAGE_HEADING",
                  "shape frame 30.6 39.6 712.8 550.8 at 0 64.6 box 153 0 396 306 points 14 14",
                  frame + "at 0 505.2 spacing 5 [100% a0 f0 Times-Roman 15 u0] "
                          "INSTRUCTION_PAGE_INFO_FACE_UP_ARROW_AWAY",
                  frame + "at 0 569.8 spacing 5 [100% a0 f0 Times-Roman 15 u0] "
                          "INSTRUCTION_PAGE_TODO"}))
        << lang;
  }
}

}  // namespace
