// Dispatch of NPA answers to their sub-parsers.
#include "NPAParser.h"

#include "Data.h"
#include "Logger.h"
#include "RDCDuplexParser.h"
#include "RDCGenInfoParser.h"
#include "RDCInputParser.h"
#include "RDCOutputParser.h"
#include "RDCSupplyParser.h"
#include "ROCParser.h"

// Keeps a two-level map from command to sub-parsers and routes work through it. parseData feeds an
// answer to each sub-parser registered for its command, and these keep what they learn; the get
// methods then look up one sub-parser with getParser and pass the question on. The map is filled
// once, in the constructor, so a question may come before any answer.
NPAParser::NPAParser() {
  createCommandParserMap();
}

NPAParser::~NPAParser() = default;

void NPAParser::createCommandParserMap() {
  commandParsers[RDC_GENERAL_INFO][RDC_GENINFO_PARSER].reset(new RDCGenInfoParser());
  // The general info parser must already be in the map, or getParser would hand the supply parser
  // a null pointer. The map keeps ownership; the supply parser gets a plain pointer.
  commandParsers[SUPPLY_COMMAND][RDC_SUPPLY_PARSER].reset(
      new RDCSupplyParser(getParser(RDC_GENERAL_INFO, RDC_GENINFO_PARSER)));
  commandParsers[RDC_COMMAND][RDC_INPUT_PARSER].reset(new RDCInputParser());
  commandParsers[RDC_COMMAND][RDC_OUTPUT_PARSER].reset(new RDCOutputParser());
  commandParsers[RDC_COMMAND][RDC_DUPLEX_PARSER].reset(new RDCDuplexParser());
  commandParsers[ROC_COMMAND][ROC_PARSER].reset(new ROCParser());
}

int NPAParser::parseData(Data* response, CommandID id) {
  Logger log("NPAParser", "parseData");
  if (response && response->get()) log.LogData(response->get(), response->size());
  // find, unlike [], does not add an empty entry for an unknown command, which a later call would
  // take for a known one.
  auto command = commandParsers.find(id);
  if (command == commandParsers.end()) {
    log.Log("error =%s", "NPA_DATA_RESPONSE_ERROR");
    return NPA_DATA_RESPONSE_ERROR;
  }
  for (auto& entry : command->second) {
    try {
      // An exception ends only this sub-parser's turn: the others still see the answer, and the
      // result stays 0.
      entry.second->parseData(response, id);
    } catch (...) {
      log.Log("error =%s", "NPA_DATA_RESPONSE_ERROR");
    }
  }
  return 0;
}

NPABaseParser* NPAParser::getParser(CommandID command, ParserID parser) {
  auto byCommand = commandParsers.find(command);
  if (byCommand != commandParsers.end()) {
    auto found = byCommand->second.find(parser);
    if (found != byCommand->second.end()) return found->second.get();
  }
  Logger log("NPAParser", "getParser");
  log.Log("error = %s", "NO_NPA_PARSER_AVAILABLE");
  return nullptr;
}

int NPAParser::getSupplyInfo(SupplyList& supplies) {
  NPABaseParser* parser = getParser(SUPPLY_COMMAND, RDC_SUPPLY_PARSER);
  return parser ? parser->getSupplyInfo(supplies) : NOT_AVAILABLE;
}

int NPAParser::getTrays(OptionMap& trays) {
  NPABaseParser* parser = getParser(RDC_COMMAND, RDC_INPUT_PARSER);
  return parser ? parser->getTrays(trays) : NOT_AVAILABLE;
}

int NPAParser::getBins(OptionMap& bins) {
  NPABaseParser* parser = getParser(RDC_COMMAND, RDC_OUTPUT_PARSER);
  return parser ? parser->getBins(bins) : NOT_AVAILABLE;
}

int NPAParser::getFinishers(OptionMap& finishers) {
  // Finishers come from the output parser too, the same one that answers getBins.
  NPABaseParser* parser = getParser(RDC_COMMAND, RDC_OUTPUT_PARSER);
  return parser ? parser->getFinishers(finishers) : NOT_AVAILABLE;
}

int NPAParser::getDuplex(int& state) {
  NPABaseParser* parser = getParser(RDC_COMMAND, RDC_DUPLEX_PARSER);
  return parser ? parser->getDuplex(state) : NOT_AVAILABLE;
}

int NPAParser::getFLash(int& state) {
  NPABaseParser* parser = getParser(ROC_COMMAND, ROC_PARSER);
  return parser ? parser->getFLash(state) : NOT_AVAILABLE;
}
