// The output bins and finishing units of the RDC configuration answer: bin
// b, entry e lists the fixed ID (1.2.2.b.5.e.1.1), the bin's name (.1.3)
// and the finishing values (.3.8 fold, .3.9 staple, .3.10 hole punch,
// .3.11 offset); a bin's own value 20 or 22 (1.2.2.b.1) is a folder too.
#pragma once
#include "NPAContainerParser.h"
#include "RDCEntryCounters.h"

class RDCOutputParser : public NPAContainerParser {
 public:
  RDCOutputParser();
  ~RDCOutputParser() override;

  int parseData(Data* response, CommandID id) override;
  int clearData() override;
  // Copied when not empty. NOT_AVAILABLE when no answer was parsed or the
  // answer had no output section: bins and finishers are then left out.
  int getBins(OptionMap& bins) override;
  // Finisher number (1 staple, 2 fold, 3 hole punch, 4 offset) -> the
  // device's value in decimal.
  int getFinishers(OptionMap& finishers) override;

 protected:
  void takeInteger(const std::string& path, int value) override;
  void takeString(const std::string& path, const std::string& value) override;
  void takeContainer(const std::string& path) override;
  bool descendInto(const std::string& path) override;
  void enterLevel() override;
  void leaveLevel() override;

 private:
  int answered(OptionMap& out, const OptionMap& collected) const;
  // Stores a finishing value above 0 and traces it under its kind.
  void takeFinisher(int number, const char* kind, int value, bool stored);

  OptionMap bins;
  OptionMap finishers;
  RDCEntryCounters counters;
};
