// A5 00 03 50 01 04. The echoed-byte index is 0: the start byte itself, so
// any NPA packet is taken as the answer.
#include "ROCCmd.h"

#include "NPARequestBytes.h"

ROCCmd::ROCCmd(RequestType) : DevCommand(ROC_COMMAND) {
  respHeaderSize = 5;
  command.reset(npa::newRequest({0xA5, 0x00, 0x03, 0x50, 0x01, 0x04}, respHeaderSize, 0));
}

ROCCmd::~ROCCmd() = default;
