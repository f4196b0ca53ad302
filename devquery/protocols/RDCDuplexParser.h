// The duplex unit's value from the RDC configuration answer (item 1.2.4.1).
#pragma once
#include "NPAContainerParser.h"

class RDCDuplexParser : public NPAContainerParser {
 public:
  RDCDuplexParser() = default;
  ~RDCDuplexParser() override;

  int parseData(Data* response, CommandID id) override;
  int clearData() override;
  // The value (-1 when the answer had none). NOT_AVAILABLE when no answer
  // was parsed, or the answer said nothing about the duplex unit: the
  // duplexer is then left out of the report rather than guessed.
  int getDuplex(int& state) override;

 protected:
  void takeInteger(const std::string& path, int value) override;
  bool descendInto(const std::string& path) override;

 private:
  int duplex = -1;
};
