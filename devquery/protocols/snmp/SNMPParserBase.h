// The abstract table parser of the SNMP path: one per walked table (or the
// GET list), created by the SNMP parser front on the table's first answer.
#pragma once
#include <map>
#include <string>

#include "DevQueryTypes.h"
#include "SupplyInfo.h"

class Data;
class SNMPParser;

class SNMPParserBase {
 public:
  // front: the parser that owns this one (not owned); table parsers reach
  // the parsers of other tables through it.
  explicit SNMPParserBase(SNMPParser* front) : parser(front) {}
  virtual ~SNMPParserBase() = default;
  SNMPParserBase(const SNMPParserBase&) = delete;
  SNMPParserBase& operator=(const SNMPParserBase&) = delete;

  virtual int parseData(Data* answer, CommandID id) = 0;
  // names: option name -> fixed ID; fills options with fixed ID -> name.
  virtual int getFixedIDOptionMap(const std::map<std::string, int>& names, OptionMap& options) = 0;
  // 1 installed, 0 not, -1 unknown.
  virtual int isFlashInstalled() = 0;
  virtual int isDuplexerInstalled() = 0;
  // Lends the records; they stay owned by the table parser.
  virtual int getSupplyInfo(SupplyList& supplies) = 0;

  // 0 once an answer was parsed; NOT_AVAILABLE before.
  int getParseStatus() const { return parseStatus; }

 protected:
  int parseStatus = NOT_AVAILABLE;
  SNMPParser* parser;
};
