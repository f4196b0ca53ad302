// Finding and measuring NPA packets in device bytes.
#include "NPAFrame.h"

#include "Data.h"

namespace npa {

// Finds NPA packets in a raw byte buffer. packetStartAt decides whether a packet of the current
// request begins at a position, packetSizeAt turns its length field into a whole size, and
// walkChain uses both to step from packet to packet until the run ends, breaks or needs more
// bytes. The echo index and value they take come from echoedByte.
const std::vector<unsigned char>& modePacket() {
  static const std::vector<unsigned char> packet = {0xA5, 0x00, 0x10, 0x80, 0xA4, 0x5B, 0xA4,
                                                    0x5B, 0x10, 0xEF, 0xA4, 0x5B, 0x11, 0xEE,
                                                    0x00, 0xFF, 0x13, 0xEC, 0x2E};
  return packet;
}

bool echoedByte(const Data& request, int& index, unsigned int& echoed) {
  index = request.getErrorCheckingByte();
  if (index < 0 || index >= request.size() || !request.get()) return false;
  echoed = request.get()[index];
  return true;
}

Start packetStartAt(const unsigned char* bytes, size_t size, size_t pos, int echoIndex,
                    unsigned int echoed) {
  // With echoIndex 0 the echoed byte is looked for at the start byte itself, so for a request that
  // begins with 0xA5 every packet matches.
  if (!bytes || pos >= size || echoIndex < 0 || bytes[pos] != kStartByte) return Start::NO;
  size_t at = pos + static_cast<size_t>(echoIndex);
  if (at >= size) return Start::UNDECIDED;
  return bytes[at] == echoed ? Start::YES : Start::NO;
}

long packetSizeAt(const unsigned char* bytes, size_t size, size_t pos) {
  if (!bytes || pos + 2 >= size) return -1;
  // Length bytes 00 07 give 7 + 3 = 10; the 3 covers the start byte and the length field.
  return ((long{bytes[pos + 1]} << 8) | bytes[pos + 2]) + 3;
}

ChainState walkChain(const unsigned char* bytes, size_t size, int echoIndex, unsigned int echoed) {
  ChainState state;
  size_t pos = 0;
  for (;;) {
    if (pos >= size) {
      // Only reached after a "more" packet that ended exactly here.
      state.kind = state.packets ? ChainState::MORE : ChainState::INCOMPLETE;
      return state;
    }
    Start start = packetStartAt(bytes, size, pos, echoIndex, echoed);
    if (start == Start::NO) {
      state.kind = ChainState::BROKEN;
      return state;
    }
    long whole = packetSizeAt(bytes, size, pos);
    // A length below the header size is not waited for: more bytes cannot mend it, so it falls
    // through to BROKEN below.
    if (start == Start::UNDECIDED || whole < 0 ||
        (whole >= kHeaderSize && pos + static_cast<size_t>(whole) > size)) {
      state.kind = ChainState::INCOMPLETE;
      return state;
    }
    if (whole < kHeaderSize) {  // too short to hold its own flags and code
      state.kind = ChainState::BROKEN;
      return state;
    }
    unsigned char flags = bytes[pos + kFlagsOffset];
    ++state.packets;
    // Sticky: one failed packet marks the whole run, whatever follows it.
    if (flags & kFlagFailed) state.failed = true;
    pos += static_cast<size_t>(whole);
    if (!(flags & kFlagMore)) {
      state.kind = ChainState::LAST;
      return state;
    }
  }
}

}  // namespace npa
