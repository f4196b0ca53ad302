// The code page of the device's texts from an RDC answer's general
// information (item 1.1.1.1); the supply parser converts names with it.
#pragma once
#include "NPAContainerParser.h"

class RDCGenInfoParser : public NPAContainerParser {
 public:
  RDCGenInfoParser() = default;
  ~RDCGenInfoParser() override;

  int parseData(Data* response, CommandID id) override;
  int clearData() override;
  // The IANA character-set number, 0 when the answer had none.
  int getSNMPCodePage(int& codePage) override;

 protected:
  void takeInteger(const std::string& path, int value) override;
  bool descendInto(const std::string& path) override;

 private:
  int codePage = 0;
};
