// The NPA packet as every NPA request and answer frames it: start byte
// 0xA5, a big-endian length of the bytes behind it, flags and command code.
// Helpers to find and measure packets in bytes read from a device, and the
// limits that keep a misbehaving device from growing an answer without end.
#pragma once
#include <cstddef>
#include <vector>

class Data;

namespace npa {

constexpr unsigned char kStartByte = 0xA5;
constexpr unsigned char kFlagFailed = 0x80;  // the device reports the command failed
constexpr unsigned char kFlagMore = 0x20;    // more packets of this answer follow
constexpr int kHeaderSize = 5;               // start, length (2), flags, command code
constexpr int kFlagsOffset = 3;

// The largest NPA packet: three bytes and a 16-bit length.
constexpr long kMaxPacketSize = 0xFFFF + 3;
// Bounds of one request's answer on a link: stored packets, reads (with or
// without a packet in them) and bytes kept (the joined answer plus the
// headers that joining drops).
constexpr int kMaxPacketsPerRequest = 64;
constexpr int kMaxReadsPerRequest = 1024;
constexpr long kMaxStoredBytes = kMaxPacketSize + long{kHeaderSize} * kMaxPacketsPerRequest;

// The fixed packet that goes ahead of every request on the back channel
// and USB.
const std::vector<unsigned char>& modePacket();

// The byte of the request that a matching answer echoes, at the request's
// error-checking index; false when the index lies outside the request.
bool echoedByte(const Data& request, int& index, unsigned int& echoed);

enum class Start { NO, UNDECIDED, YES };

// Whether a packet of the request starts at pos: the start byte there and
// the echoed byte at pos + echoIndex. UNDECIDED when the echoed byte lies
// beyond the bytes received so far.
Start packetStartAt(const unsigned char* bytes, size_t size, size_t pos, int echoIndex,
                    unsigned int echoed);

// The whole size (length field + 3) of the packet at pos; -1 when its
// length field is not complete yet.
long packetSizeAt(const unsigned char* bytes, size_t size, size_t pos);

// How far a run of packets, each linked to the next by its "more" flag,
// is complete in the bytes from position 0.
struct ChainState {
  enum Kind {
    INCOMPLETE,  // the last packet (or its header) is not all there yet
    LAST,        // ends with a packet without the "more" flag
    MORE,        // all packets complete; the last one says more follow
    BROKEN       // the bytes after a "more" packet are not a packet of this request
  } kind = INCOMPLETE;
  bool failed = false;  // a complete packet carried the failure flag
  int packets = 0;      // complete packets
};
ChainState walkChain(const unsigned char* bytes, size_t size, int echoIndex, unsigned int echoed);

}  // namespace npa
