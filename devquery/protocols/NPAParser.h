// The Parser of NPA answers: hands each answer to the sub-parsers
// registered for its CommandID and answers the writer's questions from the
// sub-parser of each category.
#pragma once
#include <map>
#include <memory>

#include "DevQueryTypes.h"
#include "NPABaseParser.h"
#include "Parser.h"

class NPAParser : public Parser {
 public:
  NPAParser();
  ~NPAParser() override;
  NPAParser(const NPAParser&) = delete;
  NPAParser& operator=(const NPAParser&) = delete;

  // 1 when no sub-parser takes the CommandID, else 0 (the sub-parsers'
  // own results are kept by them).
  int parseData(Data* response, CommandID id) override;
  // Each asks one sub-parser; NOT_AVAILABLE when that sub-parser does not
  // exist, as for a category nothing was learnt about.
  int getSupplyInfo(SupplyList& supplies) override;
  int getTrays(OptionMap& trays) override;
  int getBins(OptionMap& bins) override;
  int getDuplex(int& state) override;
  int getFLash(int& state) override;
  int getFinishers(OptionMap& finishers) override;

  // The sub-parser (still owned here), or null.
  NPABaseParser* getParser(CommandID command, ParserID parser);

 private:
  void createCommandParserMap();

  std::map<CommandID, std::map<ParserID, std::unique_ptr<NPABaseParser>>> commandParsers;
};
