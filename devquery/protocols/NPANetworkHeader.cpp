// NPA over UDP: request header, answer header and acknowledgement.
#include "NPANetworkHeader.h"

#include "NPAFrame.h"

namespace npa {

// Builds the headers around NPA packets sent over UDP and takes answer datagrams apart. timeStamp
// makes a stamp of the kind requestDatagram writes; holdsAnswerPacket checks a datagram's length,
// which acknowledgement and answerSequence take for granted.
uint32_t timeStamp(const timeval& now) {
  uint64_t ms =
      static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_usec) / 1000;
  return static_cast<uint32_t>(ms & 0xFFFFFFFFu);
}

std::vector<unsigned char> requestDatagram(const unsigned char* packet, size_t size,
                                           uint32_t stamp) {
  std::vector<unsigned char> out = {0x01, 0x00, 0x00, 0x31};
  // A stamp of 1500 (0x5DC) goes out as DC 05 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((stamp >> (8 * i)) & 0xFF));
  if (packet) out.insert(out.end(), packet, packet + size);
  return out;
}

bool holdsAnswerPacket(const unsigned char* datagram, size_t size) {
  // At least 12 + 5 = 17 bytes, so the subtraction below cannot wrap around.
  if (!datagram || size < static_cast<size_t>(kAnswerHeaderSize + kHeaderSize)) return false;
  if (datagram[kAnswerHeaderSize] != kStartByte) return false;
  long whole = packetSizeAt(datagram, size, kAnswerHeaderSize);
  // Extra bytes behind the packet are allowed.
  return whole >= kHeaderSize && static_cast<size_t>(whole) <= size - kAnswerHeaderSize;
}

std::vector<unsigned char> acknowledgement(const unsigned char* datagram) {
  return {0x01, 0x03, datagram[2], datagram[3], datagram[4], datagram[5]};
}

int answerSequence(const unsigned char* datagram) {
  return (datagram[6] << 8) | datagram[7];
}

}  // namespace npa
