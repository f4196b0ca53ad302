// Reassembly of multi-packet NPA answers. The walk follows the length
// fields, not the storage boundaries: one stored read may hold several
// packets, and one packet may have been stored across several reads.
#include "NPAResp.h"

#include <algorithm>
#include <vector>

#include "Logger.h"
#include "NPAFrame.h"

// Turns the stored answer packets into one packet in two stages. repackResponse first checks that
// the number of stored packets is the expected one, then joinPackets lines their bytes up in one
// buffer and walks it by length fields. The first packet must be valid or the join fails, while a
// bad continuation only ends the walk and keeps what was joined so far.
NPAResp::~NPAResp() = default;

// The second byte becomes the high one: 12 34 gives 0x3412. Null gives 0.
unsigned short NPAResp::swapByte(const unsigned char* twoBytes) {
  if (!twoBytes) return 0;
  return static_cast<unsigned short>((twoBytes[1] << 8) | twoBytes[0]);
}

int NPAResp::repackResponse(Data& out, unsigned int echoed) {
  Logger log("NPAResp", "repackResponse");
  std::vector<int> keys;
  getKeys(keys);
  std::sort(keys.begin(), keys.end());
  // Returns before crearResponse, so an incomplete set stays stored; past this point the packets
  // are cleared whatever the result, even after an exception.
  if (static_cast<long>(keys.size()) != expectedSequence) return -1;
  int result = -1;
  try {
    result = joinPackets(out, echoed);
  } catch (...) {
    result = -1;
  }
  log.Log("repackResponse done. Buffer Size=%d", result == 0 ? out.size() : 0);
  crearResponse();
  return result;
}

int NPAResp::joinPackets(Data& out, unsigned int echoed) {
  Logger log("NPAResp", "joinPackets");
  if (maxSize <= 0) return -1;
  std::vector<unsigned char> input;
  input.reserve(static_cast<size_t>(maxSize));
  for (const auto& entry : packets) {
    const Data* packet = entry.second.get();
    if (!packet || packet->size() <= 0 || !packet->get()) continue;
    log.Log("Creating input buffer. Packet Size =%d, inputBufIndex=%d", packet->size(),
            static_cast<int>(input.size()));
    input.insert(input.end(), packet->get(), packet->get() + packet->size());
  }
  const unsigned char* in = input.data();
  const size_t inSize = input.size();
  // out is also an input: the caller must set its echo index and header size before the call.
  const int echoIndex = out.getErrorCheckingByte();
  const int headerSize = out.getHeaderSize();
  if (npa::packetStartAt(in, inSize, 0, echoIndex, echoed) != npa::Start::YES) return -1;
  long first = npa::packetSizeAt(in, inSize, 0);
  if (first < npa::kHeaderSize || static_cast<size_t>(first) > inSize) return -1;

  std::vector<unsigned char> joined(in, in + first);
  bool more = (in[npa::kFlagsOffset] & npa::kFlagMore) != 0;
  log.Log("----------------- Repacks done for 1st packet. Total Size1 =%d Continuity byte =%x",
          static_cast<int>(first), in[npa::kFlagsOffset]);
  size_t pos = static_cast<size_t>(first);
  while (more) {
    long whole = npa::packetSizeAt(in, inSize, pos);
    if (pos + 6 < inSize)
      log.Log("repackResponse 1 ----- 0=%x, 1=%x, 2=%x, 5=%x, 6=%x", in[pos], in[pos + 1],
              in[pos + 2], in[pos + 5], in[pos + 6]);
    long dataLength = whole - 5;  // the length field counts flags and code
    // The sign test on headerSize comes before the casts, because a negative value cast to size_t
    // would become huge and could wrap the sum.
    bool fits = whole >= npa::kHeaderSize && headerSize >= 0 &&
                pos + static_cast<size_t>(headerSize) + static_cast<size_t>(dataLength) <= inSize;
    if (npa::packetStartAt(in, inSize, pos, echoIndex, echoed) != npa::Start::YES || !fits) {
      log.Log("%s", "-----------------Setting FALSE ------\n");
      break;
    }
    // Leaves out unassigned, since a longer packet could not state its size in two bytes.
    if (static_cast<long>(joined.size()) + dataLength > npa::kMaxPacketSize) return -1;
    more = (in[pos + npa::kFlagsOffset] & npa::kFlagMore) != 0;
    const unsigned char* from = in + pos + headerSize;
    joined.insert(joined.end(), from, from + dataLength);
    pos += static_cast<size_t>(headerSize) + static_cast<size_t>(dataLength);
    log.Log("----------------- Repacks done for another packet. Total Size1 =%d",
            static_cast<int>(joined.size()));
  }
  // The start byte and the two length bytes are not counted. Joining 7 bytes with 1 data byte
  // gives 8, so the field becomes 00 05. The flags stay those of the first packet.
  long length = static_cast<long>(joined.size()) - 3;
  joined[1] = static_cast<unsigned char>(length >> 8);
  joined[2] = static_cast<unsigned char>(length & 0xFF);
  log.Log("Repacks done for all packets. Total Size1 =%d 0=%x 1=%x 2=%x",
          static_cast<int>(joined.size()), joined[0], joined[1], joined[2]);
  out.assign(joined.data(), static_cast<int>(joined.size()));
  return 0;
}
