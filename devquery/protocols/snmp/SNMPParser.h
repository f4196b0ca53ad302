// The Parser of the SNMP path. The SNMP requests give it one answer per
// walked table, tagged with the table's CommandID; it keeps a table parser
// per CommandID and answers the writer's questions from the table that
// holds the answer. A table that never answered (its walk failed or did not
// reach the end) leaves its category NOT_AVAILABLE, so the report says
// nothing about it and the PPD keeps its defaults.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "Parser.h"

class SNMPParserBase;

class SNMPParser : public Parser {
 public:
  SNMPParser();
  ~SNMPParser() override;
  SNMPParser(const SNMPParser&) = delete;
  SNMPParser& operator=(const SNMPParser&) = delete;

  // Hands the answer to the table parser of id, creating it on the table's
  // first answer; an answer marked as an incomplete walk is not used. An
  // answer for SNMP_CONFIG_GET switches every getter to the GET-list
  // parser. Always -1: the requests do not use the result.
  int parseData(Data* answer, CommandID id) override;
  int getSupplyInfo(SupplyList& supplies) override;
  int getTrays(OptionMap& trays) override;
  int getBins(OptionMap& bins) override;
  int getDuplex(int& state) override;
  int getFLash(int& state) override;
  int getFinishers(OptionMap& finishers) override;

  // The table parser of id (still owned here), or null.
  SNMPParserBase* getSNMPParser(CommandID id) const;
  // Takes ownership, replacing an earlier one; -1 for a null parser.
  int putSNMPParser(CommandID id, SNMPParserBase* table);

  // Option name as the device reports it -> device fixed ID.
  const std::map<std::string, int>& getTrayNames() const { return trayNames; }
  const std::map<std::string, int>& getBinNames() const { return binNames; }
  const std::map<std::string, int>& getFinisherNames() const { return finisherNames; }

 private:
  // The table parser that answers for id in the current mode, when its
  // answer was parsed.
  SNMPParserBase* answeringParser(CommandID id) const;
  // Asks the names of one category from its table.
  int getOptions(CommandID id, const std::map<std::string, int>& names, OptionMap& options);

  std::map<std::string, int> trayNames;
  std::map<std::string, int> binNames;
  std::map<std::string, int> finisherNames;
  std::map<int, std::unique_ptr<SNMPParserBase>> tableParsers;
  int walkMode = 1;
};
