// Waking a sleeping printer before its job.
#include "psjobfilter/WakeOnLan.h"

int SendMagicPacket(const char* /*address*/, const char* /*macAddress*/, const char* /*password*/) {
  // Hook: the magic packet goes out here once wake-on-LAN is built; until
  // then no packet is sent and no socket is made.
  return -1;
}
