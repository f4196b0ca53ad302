// The shape shared by the input and output name columns: every name the
// device lists, matched against an option-name table.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "SNMPWalkParserBase.h"

class SNMPWalkNameTableParser : public SNMPWalkParserBase {
 public:
  // className names the parser in the trace.
  SNMPWalkNameTableParser(SNMPParser* front, const char* className);

  // fixed ID -> name for each listed name that the table holds (exact,
  // case-sensitive); a later name with the same ID replaces an earlier.
  // The count of names found.
  int getFixedIDOptionMap(const std::map<std::string, int>& names, OptionMap& options) override;
  int derive();

 private:
  const char* className;
  std::vector<std::string> listedNames;  // every value of every row, rows ascending
};
