// AutoConfigure over SNMP: the walks of the media paths, outputs, inputs,
// the private hardware inventory and the host-resources storage table.
#pragma once
#include "SNMPWalkCmd.h"

class SNMPWalkConfigCmd : public SNMPWalkCmd {
 public:
  SNMPWalkConfigCmd();
  ~SNMPWalkConfigCmd() override;
};
