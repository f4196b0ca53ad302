// The input trays of the RDC configuration answer: tray t, entry e lists
// the device fixed ID (1.2.1.t.5.e.1.1) and the tray's name (.1.3).
#pragma once
#include "NPAContainerParser.h"
#include "RDCEntryCounters.h"

class RDCInputParser : public NPAContainerParser {
 public:
  RDCInputParser();
  ~RDCInputParser() override;

  int parseData(Data* response, CommandID id) override;
  int clearData() override;
  // Fixed ID -> name, copied when any tray was collected. NOT_AVAILABLE
  // when no answer was parsed or the answer had no input section: the
  // trays are then left out of the report.
  int getTrays(OptionMap& trays) override;

 protected:
  void takeInteger(const std::string& path, int value) override;
  void takeString(const std::string& path, const std::string& value) override;
  void takeContainer(const std::string& path) override;
  bool descendInto(const std::string& path) override;
  void enterLevel() override;
  void leaveLevel() override;

 private:
  OptionMap trays;
  RDCEntryCounters counters;
};
