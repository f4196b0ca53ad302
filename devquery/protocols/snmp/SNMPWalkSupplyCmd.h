// ReportLevels over SNMP: the walks of the Printer MIB supply tables.
#pragma once
#include "SNMPWalkCmd.h"

class SNMPWalkSupplyCmd : public SNMPWalkCmd {
 public:
  SNMPWalkSupplyCmd();
  ~SNMPWalkSupplyCmd() override;
};
