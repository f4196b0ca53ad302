// Waking a sleeping printer with a wake-on-LAN magic packet before its job:
// six 0xFF bytes, the printer's MAC address 16 times, and a six-byte
// wake-up password, in one UDP broadcast datagram.
#pragma once
#include <cstddef>
#include <cstdint>

// Size of the magic packet.
constexpr size_t kMagicPacketSize = 108;
// The UDP port magic packets go to (discard); network cards match the
// payload whatever the port.
constexpr uint16_t kWakeOnLanPort = 9;

// Sends one magic packet to address (dotted quad, default the limited
// broadcast "255.255.255.255"); address and password may be null. 0 once
// the whole packet was sent; -1 when no socket could be made, the address
// is not a dotted quad, broadcasting cannot be enabled or the send failed.
int SendMagicPacket(const char* address, const char* macAddress, const char* password);

// The packet for a MAC address text ("xx:xx:xx:xx:xx:xx"; any other number
// of parts gives a zero address) and an optional password of 1 to 6
// characters (its bytes, at most six, at the end; zero otherwise).
void vBuildMagicPacket(const char* macAddress, const char* password,
                       unsigned char packet[kMagicPacketSize]);
