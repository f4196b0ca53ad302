// The RDC configuration request: input trays, output bins with their
// finishers, and the duplex unit, answered as a container tree.
#pragma once
#include "DevCommand.h"

class RDCCmd : public DevCommand {
 public:
  RDCCmd();
  ~RDCCmd() override;
};
