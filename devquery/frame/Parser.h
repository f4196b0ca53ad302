// The interface through which the writers read what a protocol's answers
// told about the device. Every getter returns NOT_AVAILABLE when nothing
// was learnt for its category; any other result means the argument holds
// the answer, which may be empty.
#pragma once
#include "DevQueryTypes.h"
#include "SupplyInfo.h"

class Data;

class Parser {
 public:
  virtual ~Parser();
  // Called once per completed exchange with the joined answer.
  virtual int parseData(Data* answer, CommandID id) = 0;
  // Lends the parser's supply records.
  virtual int getSupplyInfo(SupplyList& supplies) = 0;
  virtual int getTrays(OptionMap& trays) = 0;
  virtual int getBins(OptionMap& bins) = 0;
  // 1 and -1 mean installed.
  virtual int getDuplex(int& state) = 0;
  // 1 means installed.
  virtual int getFLash(int& state) = 0;
  // Finisher number (1 staple, 2 fold, 3 hole punch, 4 offset) -> value.
  virtual int getFinishers(OptionMap& finishers) = 0;
};
