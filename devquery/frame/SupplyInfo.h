// One supply as the NPA and SNMP parsers report it; the writer maps its
// fixed identifier and type to CUPS marker attributes.
#pragma once
#include <string>
#include <vector>

struct supplyInfo_ {
  int fixedID = 0;       // the device's fixed identifier; keys the colour table
  std::string name;      // UTF-8, as the device names it
  std::string text2;     // further device text (NPA only); unused
  int value6 = 0;        // further device value (NPA only); unused
  int supplyType = 0;    // NPA supply type: 1-3 toner, 4 opc, 5 fuser, 6 ink, 7 other
  int value14 = 0;       // unused
  int maxCapacity = 0;   // capacity
  int currentLevel = 0;  // current level, in the capacity's unit
  int value12 = 0;       // unused
  int value13 = 0;       // unused
};

// Supply records lent by a parser; the caller never deletes them.
using SupplyList = std::vector<supplyInfo_*>;
