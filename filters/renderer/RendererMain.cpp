// renderer's run through its two passes.
#include "RendererMain.h"

#include <map>
#include <string>
#include <vector>

#include "BookletCTMCalculator.h"
#include "BookletRenderCmd.h"
#include "CTMCalculator.h"
#include "CommandKeys.h"
#include "CommandProcessor.h"
#include "EndPageCmd.h"
#include "EndRenderCmd.h"
#include "FaxCoverCTMCalculator.h"
#include "FaxRendererCmd.h"
#include "FileIdentity.h"
#include "HolePunchCTMCalculator.h"
#include "HolePunchRendererCmd.h"
#include "IntermediateFile.h"
#include "LocalizedResHandler.h"
#include "LogSettings.h"
#include "Logger.h"
#include "ManualDuplexRenderCmd.h"
#include "PosterCTMCalculator.h"
#include "PosterRenderCmd.h"
#include "PrintOption.h"
#include "StartPageCmd.h"
#include "StartRenderCmd.h"
#include "WatermarkRenderCmd.h"

namespace {

using CommandMap = std::map<int, std::unique_ptr<Command>>;
using Calculators = std::vector<std::unique_ptr<CTMCalculator>>;

// The map is ordered by key, so the caller can add its drawing commands to these four in any
// order. The commands keep a plain pointer to the engine, which therefore has to outlive them.
CommandMap frameCommands(RendererEngine* engine, const std::string& source,
                         const std::string& destination) {
  CommandMap commands;
  commands[kStartRenderKey] = std::make_unique<StartRenderCmd>(engine, source, destination);
  commands[kStartPageKey] = std::make_unique<StartPageCmd>(engine);
  commands[kEndPageKey] = std::make_unique<EndPageCmd>(engine);
  commands[kEndRenderKey] = std::make_unique<EndRenderCmd>(engine);
  return commands;
}

// Takes the map over, so the commands are gone when this returns, while the caller's engine and
// calculators still exist.
void runPass(CommandMap commands) {
  CommandProcessor processor(std::move(commands));
  processor.process();
}

// Booklet, poster, watermark, fax cover and hole punch, each under its key.
void runImpositionPass(PrintOption& options, const EngineFactory& createEngine,
                       const std::string& destination, Calculators& calculators) {
  Logger log("Main", "runImpositionPass");
  std::unique_ptr<RendererEngine> engine = createEngine();
  CommandMap commands = frameCommands(engine.get(), options.getSrcFile(), destination);
  // The list is shared by both passes and may already hold entries; the size at this point marks
  // where this pass's own calculators begin.
  size_t firstCalculator = calculators.size();
  if (options.getBookletOption()) {
    // The command gets a plain pointer to the calculator and the list keeps ownership. Later
    // push_backs may move the unique_ptrs but not the calculators they own, so the pointers handed
    // out earlier stay valid.
    calculators.push_back(std::make_unique<BookletCTMCalculator>(&options));
    commands[kBookletKey] =
        std::make_unique<BookletRenderCmd>(engine.get(), &options, calculators.back().get());
  }
  if (options.getPosterOption()) {
    calculators.push_back(std::make_unique<PosterCTMCalculator>(&options));
    commands[kPosterKey] =
        std::make_unique<PosterRenderCmd>(engine.get(), &options, calculators.back().get());
  }
  // This block has to stay after the booklet and poster blocks and before the fax cover and hole
  // punch blocks; further down, calculators.back() would be one of theirs.
  if (options.getWatermarkOption()) {
    // The calculator made last in this pass: the poster's, else the booklet's.
    CTMCalculator* calculator =
        calculators.size() > firstCalculator ? calculators.back().get() : nullptr;
    commands[kWatermarkKey] = std::make_unique<WatermarkRenderCmd>(engine.get(), calculator);
  }
  if (options.isFaxCoverOn()) {
    log.Log("Creating Fax Cover page command");
    calculators.push_back(std::make_unique<FaxCoverCTMCalculator>(&options));
    commands[kFaxCoverKey] =
        std::make_unique<FaxRendererCmd>(engine.get(), &options, calculators.back().get());
  }
  if (options.getHolePunchOption()) {
    log.Log("Creating Hole Punch command");
    calculators.push_back(std::make_unique<HolePunchCTMCalculator>(&options));
    commands[kHolePunchKey] =
        std::make_unique<HolePunchRendererCmd>(engine.get(), &options, calculators.back().get());
  }
  runPass(std::move(commands));
}

void runManualDuplexPass(PrintOption& options, const EngineFactory& createEngine,
                         const std::string& source, ResourceHandler& texts,
                         Calculators& calculators) {
  Logger log("Main", "runManualDuplexPass");
  texts.initialize();
  std::unique_ptr<RendererEngine> engine = createEngine();
  CommandMap commands = frameCommands(engine.get(), source, options.getDestFile());
  calculators.push_back(std::make_unique<PosterCTMCalculator>(&options));
  auto command =
      std::make_unique<ManualDuplexRenderCmd>(engine.get(), &options, calculators.back().get());
  // Set while the pointer still has its own type: once moved into the map, the command is
  // reachable only as a Command.
  command->setLocalizedResHandler(&texts);
  commands[kManualDuplexKey] = std::move(command);
  runPass(std::move(commands));
}

// Manual duplex is left out because it has a pass of its own; this decides whether the first pass
// runs.
bool impositionRequested(const PrintOption& options) {
  return options.getBookletOption() || options.getPosterOption() || options.getWatermarkOption() ||
         options.isFaxCoverOn() || options.getHolePunchOption();
}

// With one kind of work the single pass goes from input to output. With both, imposition writes an
// intermediate file and manual duplex reads it and writes the output.
void runPasses(PrintOption& options, const EngineFactory& createEngine, ResourceHandler& texts,
               Calculators& calculators) {
  Logger log("Main", "runPasses");
  bool imposition = impositionRequested(options);
  bool manualDuplex = options.getManualDuplexOption();
  if (!imposition && !manualDuplex) return;
  // Checked before any engine or file is created, since a pass would otherwise write over the
  // source it is still reading. Links to the input count as the same file too.
  if (isSameFile(options.getSrcFile(), options.getDestFile())) {
    log.Log("Input and output are the same file; nothing is written: %s",
            options.getDestFile().c_str());
    return;
  }
  IntermediateFile intermediate;
  if (imposition) {
    std::string destination = options.getDestFile();
    if (manualDuplex) {
      // Created before the first pass starts, so a failure here ends the run with no engine made
      // and no output begun.
      if (!intermediate.create(destination)) {
        log.Log("Unable to create the intermediate file for : %s", destination.c_str());
        return;
      }
      destination = intermediate.path();
    }
    runImpositionPass(options, createEngine, destination, calculators);
  }
  if (manualDuplex) {
    std::string source = imposition ? intermediate.path() : options.getSrcFile();
    runManualDuplexPass(options, createEngine, source, texts, calculators);
    // Read before remove(), so the log line can name the file whatever remove() does to the stored
    // path.
    std::string path = intermediate.path();
    if (!intermediate.remove()) log.Log("Unable to delete the file : %s", path.c_str());
  }
}

}  // namespace

// The result is 0 even when runPasses refuses the job; the refusal shows in the log and in the
// missing output.
int rendererMain(int argc, const char** argv, const EngineFactory& createEngine) {
  LogSettings::initialize(true, "renderer.log", "");
  Logger log("Main", "Main");
  auto texts = std::make_unique<LocalizedResHandler>();
  auto options = std::make_unique<PrintOption>(argc, argv);
  Calculators calculators;
  runPasses(*options, createEngine, *texts, calculators);
  // The calculators were given a pointer to the options, so they go before the options do.
  calculators.clear();
  // The page-info file is appended as the options go.
  options.reset();
  texts.reset();
  log.LogReturn();
  LogSettings::deleteInstatnce();
  return 0;
}
