// Tests of renderer's run with a recording engine: which passes run, from
// which file to which, and the intermediate file between them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "LogSettings.h"
#include "RecordingEngine.h"
#include "RendererMain.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

// Records, at the start of each pass, the destination's mode when it exists.
class ProbingEngine : public RecordingEngine {
 public:
  bool engBeginRender(const std::string& source, const std::string& destination) override {
    struct stat st;
    if (lstat(destination.c_str(), &st) == 0) {
      char mode[32];
      std::snprintf(mode, sizeof mode, "destination mode %o", st.st_mode & 0777);
      sharedLog->push_back(mode);
    }
    return RecordingEngine::engBeginRender(source, destination);
  }
};

class RendererMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LogSettings::setStartLogPathForTesting(dir.file("no-startlog"));
    input = dir.file("in.pdf");
    output = dir.file("out.pdf");
    info = dir.file("pageinfo");
    writeFile(input, "source");
  }

  // Runs renderer with these arguments; each engine has `pages` pages.
  void run(std::vector<std::string> args, int pages = 2) {
    std::vector<const char*> argv = {"renderer"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    rendererMain(static_cast<int>(argv.size()), argv.data(), [this, pages] {
      ++engines;
      auto engine = std::make_unique<ProbingEngine>();
      engine->sourcePages.assign(static_cast<size_t>(pages), PageRect{0, 0, 792, 612, 0});
      engine->sharedLog = &log;
      return engine;
    });
  }

  std::vector<std::string> starts() const {
    std::vector<std::string> found;
    for (const std::string& call : log) {
      if (call.rfind("beginRender ", 0) == 0) found.push_back(call.substr(12));
    }
    return found;
  }

  int count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : log) n += c == call ? 1 : 0;
    return n;
  }

  testsupport::TempDir dir;
  std::string input, output, info;
  std::vector<std::string> log;
  int engines = 0;
};

TEST_F(RendererMainTest, NoSwitchRunsNoPassAndLeavesThePageInfoFileAlone) {
  run({"input=" + input, "output=" + output, "tmpfile=" + info, "booklet=TRUE"});
  EXPECT_EQ(engines, 0);
  EXPECT_FALSE(fileExists(info));
}

TEST_F(RendererMainTest, BookletRunsOnePassFromInputToOutput) {
  run({"input=" + input, "output=" + output, "tmpfile=" + info, "booklet=true"});
  EXPECT_EQ(engines, 1);
  EXPECT_EQ(starts(), (std::vector<std::string>{input + " " + output}));
  EXPECT_EQ(count("endPage"), 4);
  EXPECT_EQ(count("endRender"), 1);
  EXPECT_EQ(readFile(info), "PAGE_COUNT=4");
}

TEST_F(RendererMainTest, ManualDuplexAloneRunsOnePassFromInputToOutput) {
  run({"input=" + input, "output=" + output, "manualduplex=true"});
  EXPECT_EQ(engines, 1);
  EXPECT_EQ(starts(), (std::vector<std::string>{input + " " + output}));
}

TEST_F(RendererMainTest, BookletWithManualDuplexGoesThroughAPrivateIntermediate) {
  run({"input=" + input, "output=" + output, "booklet=true", "manualduplex=true"});
  ASSERT_EQ(engines, 2);
  std::vector<std::string> passes = starts();
  ASSERT_EQ(passes.size(), 2u);
  std::string first = passes[0], second = passes[1];
  std::string intermediate = first.substr(input.size() + 1);
  EXPECT_EQ(first, input + " " + intermediate);
  EXPECT_EQ(second, intermediate + " " + output);
  EXPECT_EQ(intermediate.rfind(output + ".tmp.", 0), 0u) << intermediate;
  EXPECT_GT(intermediate.size(), (output + ".tmp.").size());
  // The intermediate existed, for its owner only, when the first pass began.
  EXPECT_EQ(log.front(), "destination mode 600");
  EXPECT_FALSE(fileExists(intermediate));
}

TEST_F(RendererMainTest, IntermediateNamesDifferBetweenRuns) {
  run({"input=" + input, "output=" + output, "booklet=true", "manualduplex=true"});
  std::string first = starts()[0];
  log.clear();
  writeFile(output + ".tmp", "someone else's");
  run({"input=" + input, "output=" + output, "booklet=true", "manualduplex=true"});
  EXPECT_NE(starts()[0], first);
  EXPECT_EQ(readFile(output + ".tmp"), "someone else's");
}

TEST_F(RendererMainTest, NoIntermediateFolderMeansNoPass) {
  std::string missing = dir.file("gone/out.pdf");
  run({"input=" + input, "output=" + missing, "booklet=true", "manualduplex=true"});
  EXPECT_EQ(engines, 0);
}

TEST_F(RendererMainTest, RefusesAnOutputThatIsTheInput) {
  std::string link = dir.file("link.pdf");
  ASSERT_EQ(symlink(input.c_str(), link.c_str()), 0);
  std::string hard = dir.file("hard.pdf");
  ASSERT_EQ(::link(input.c_str(), hard.c_str()), 0);
  for (const std::string& same : {input, link, hard}) {
    for (const char* mode : {"booklet=true", "manualduplex=true"}) {
      run({"input=" + input, "output=" + same, "tmpfile=" + info, mode});
      EXPECT_EQ(engines, 0) << same << " " << mode;
    }
  }
  EXPECT_EQ(readFile(input), "source");
  EXPECT_FALSE(fileExists(info));
}

TEST_F(RendererMainTest, WatermarkAloneCountsNoPages) {
  run({"input=" + input, "output=" + output, "watermark=true"});
  EXPECT_EQ(engines, 1);
  EXPECT_EQ(starts().size(), 1u);
  EXPECT_EQ(count("endPage"), 0);
  EXPECT_EQ(count("endRender"), 1);
}

TEST_F(RendererMainTest, EveryImpositionSwitchStartsTheImpositionPass) {
  for (const char* mode : {"poster=true", "faxcover=x", "holepunch=True", "watermark=True"}) {
    engines = 0;
    run({"input=" + input, "output=" + output, mode});
    EXPECT_EQ(engines, 1) << mode;
  }
}

}  // namespace
