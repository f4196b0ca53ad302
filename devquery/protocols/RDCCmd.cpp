// A5 00 07 50 E0 21 01 00 00 00; the answer echoes the command code E0.
#include "RDCCmd.h"

#include "NPARequestBytes.h"

RDCCmd::RDCCmd() : DevCommand(RDC_COMMAND) {
  respHeaderSize = 5;
  command.reset(npa::newRequest({0xA5, 0x00, 0x07, 0x50, 0xE0, 0x21, 0x01, 0x00, 0x00, 0x00},
                                respHeaderSize, 4));
}

RDCCmd::~RDCCmd() = default;
