// The framing of NPA over UDP: the 8-byte header in front of every request,
// the 12-byte header in front of the packet in every answer datagram, and
// the 6-byte acknowledgement of an answer datagram.
#pragma once
#include <sys/time.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace npa {

constexpr int kRequestHeaderSize = 8;
constexpr int kAnswerHeaderSize = 12;
constexpr int kAckSize = 6;
constexpr int kAnswerFlagsOffset = kAnswerHeaderSize + 3;

// Milliseconds of the time of day, modulo 2^32.
uint32_t timeStamp(const timeval& now);

// 01 00 00 31, the stamp least significant byte first, the packet.
std::vector<unsigned char> requestDatagram(const unsigned char* packet, size_t size,
                                           uint32_t stamp);

// Whether an answer datagram holds its header and, behind it, a whole NPA
// packet (start byte, length, flags and code at least).
bool holdsAnswerPacket(const unsigned char* datagram, size_t size);

// 01 03 and bytes 2 to 5 of the answer datagram (which holds at least 6).
std::vector<unsigned char> acknowledgement(const unsigned char* datagram);

// The datagram's sequence number within its answer (bytes 6-7, big-endian).
int answerSequence(const unsigned char* datagram);

}  // namespace npa
