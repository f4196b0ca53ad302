// Waking a sleeping printer with a wake-on-LAN magic packet before its job.
#pragma once

// Sends one magic packet; address and password may be null. 0 once the
// packet was handed to the socket.
int SendMagicPacket(const char* address, const char* macAddress, const char* password);
