// A Parser whose answers a test sets category by category; a category left
// unset answers NOT_AVAILABLE.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "Parser.h"

// Serves canned answers in place of a real device parser. The option getters share one helper that
// copies a preset value out or reports NOT_AVAILABLE, while parseData ignores its data and just
// records the call, so a test can check how often and with which command it was reached.
class FakeParser : public Parser {
 public:
  std::optional<OptionMap> trays, bins, finishers;
  std::optional<int> duplex, flash;
  std::vector<supplyInfo_> supplies;
  int parseCalls = 0;
  CommandID lastParsed = SUPPLY_COMMAND;

  int parseData(Data*, CommandID id) override {
    ++parseCalls;
    lastParsed = id;
    return 0;
  }
  int getSupplyInfo(SupplyList& list) override {
    // These are addresses of elements of supplies, so they go stale once the vector reallocates or
    // the fake is destroyed.
    for (supplyInfo_& s : supplies) list.push_back(&s);
    return 0;
  }
  int getTrays(OptionMap& m) override { return answer(trays, m); }
  int getBins(OptionMap& m) override { return answer(bins, m); }
  int getFinishers(OptionMap& m) override { return answer(finishers, m); }
  int getDuplex(int& s) override { return answer(duplex, s); }
  int getFLash(int& s) override { return answer(flash, s); }

  static supplyInfo_ supply(int fixedID, int type, int capacity, int level,
                            const std::string& name = "Toner") {
    supplyInfo_ s;
    s.fixedID = fixedID;
    s.supplyType = type;
    s.maxCapacity = capacity;
    s.currentLevel = level;
    s.name = name;
    return s;
  }

 private:
  template <typename T>
  static int answer(const std::optional<T>& known, T& out) {
    // out keeps its old value here.
    if (!known) return NOT_AVAILABLE;
    out = *known;
    return 0;
  }
};
