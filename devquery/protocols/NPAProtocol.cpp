// The NPA exchange over the back channel and USB. A link hands over what
// the device sent in pieces of its own size (512 bytes at most on the back
// channel), so a packet is collected until its length field is satisfied
// before it is stored.
#include "NPAProtocol.h"

#include <memory>

#include "Data.h"
#include "Logger.h"
#include "NPAFrame.h"

// Runs one request and answer exchange over a byte link. doRequest clears old state, opens the
// link, writes the mode packet and the request, then passes each read to processResponse until the
// status is no longer MORE_PACKETS. processResponse looks for a packet start or extends pending,
// and storePending moves complete runs from pending into the response builder, which finally joins
// them. packetSequence and storedBytes count what was stored, so that overBounds can stop an
// answer without end.
NPAProtocol::NPAProtocol(Connection* link) : Protocol(link) {
  protocolType = NPA_PROTOCOL;
  protocolPort = 0;
}

NPAProtocol::~NPAProtocol() = default;

int NPAProtocol::doRequest(Data* request, Data& response) {
  Logger log("NPAProtocol", "doRequest");
  int index = 0;
  unsigned int echoed = 0;
  // Checked before anything is cleared or opened, so a refused request leaves the link untouched.
  if (!connection || !request || !responseBuilder || !npa::echoedByte(*request, index, echoed))
    return -1;

  // A failed exchange must not leave packets for the next request's answer.
  responseBuilder->crearResponse();
  pending.clear();
  storedBytes = 0;
  int opened = connection->doOpen();
  if (opened != 0) return opened;

  const std::vector<unsigned char>& mode = npa::modePacket();
  Data modeData(mode.data(), static_cast<int>(mode.size()));
  connection->doWrite(&modeData);
  log.Log("Send NPA mode command. Return value =%d", 0);
  log.LogData(request->get(), request->size());
  // Only this write decides whether answers are read; the result of the mode packet's write is not
  // looked at.
  int sent = connection->doWrite(request);
  log.Log("Send command. Return value =%d", sent);

  bool readOnce = false;
  bool tooLarge = false;
  int status = MORE_PACKETS;
  packetSequence = 0;
  for (int reads = 0; sent == 0 && status == MORE_PACKETS; ++reads) {
    // Checked before each read, so the byte bound can be overshot by one read before the exchange
    // stops.
    if (reads >= npa::kMaxReadsPerRequest || overBounds()) {
      log.Log("%s", "Answer exceeds the bounds of one request");
      tooLarge = true;
      break;
    }
    std::unique_ptr<Data> data(new Data());
    // A failed read ends the loop but not the request: packets stored so far still go to the
    // joining step below.
    if (connection->doRead(*data) != 0) break;
    readOnce = true;
    status = processResponse(data.get(), index, echoed);
  }
  connection->doClose();
  pending.clear();

  if (tooLarge) {
    responseBuilder->crearResponse();
    return -1;
  }
  // Also taken when the request could not be written, since the loop then never ran.
  if (!readOnce) return NO_RESPONSE;
  if (status == COMMAND_FAILED) return COMMAND_FAILED;
  response.setErrorCheckingByte(index);
  response.setHeaderSize(request->getHeaderSize());
  // The stored packets may be none, or may stop after a "more" packet when a read failed, so the
  // joining decides the final result.
  return responseBuilder->repackResponse(response, echoed);
}

bool NPAProtocol::overBounds() const {
  // Bytes still being collected count as well. The byte bound is 65538 + 5 * 64 = 65858.
  return packetSequence >= npa::kMaxPacketsPerRequest ||
         storedBytes + static_cast<long>(pending.size()) > npa::kMaxStoredBytes;
}

int NPAProtocol::processResponse(Data* packet, int index, unsigned int echoed) {
  Logger log("NPAProtocol", "processResponse");
  if (!packet || packet->size() <= 0 || !packet->get()) return MORE_PACKETS;
  log.LogData(packet->get(), packet->size());
  log.Log("Error checking index= %d, check val =0x%x", index, echoed);
  const unsigned char* bytes = packet->get();
  const size_t size = static_cast<size_t>(packet->size());
  // Bytes that continue a packet are appended without a search, because an 0xA5 inside the payload
  // must not be taken for a new start.
  if (!pending.empty()) {
    pending.insert(pending.end(), bytes, bytes + size);
    return storePending(index, echoed);
  }
  for (size_t pos = 0; pos < size; ++pos) {
    // UNDECIDED counts as a find: a start byte near the end of a read is kept until a later read
    // brings the echoed byte.
    if (npa::packetStartAt(bytes, size, pos, index, echoed) == npa::Start::NO) continue;
    log.Log("SOP byte found at index %d", static_cast<int>(pos));
    pending.assign(bytes + pos, bytes + size);
    return storePending(index, echoed);
  }
  log.Log("No SOP byte found till end: %d", static_cast<int>(size) - 1);
  log.Log("Valid Data = %s", "FALSE");
  return MORE_PACKETS;
}

// Stores the pending bytes once the packets in them are complete, and
// classifies them by their flags.
int NPAProtocol::storePending(int index, unsigned int echoed) {
  Logger log("NPAProtocol", "storePending");
  // Each round returns or drops at least one byte, since next starts at 1, so the loop ends.
  for (;;) {
    npa::ChainState chain = npa::walkChain(pending.data(), pending.size(), index, echoed);
    if (chain.kind == npa::ChainState::INCOMPLETE) return MORE_PACKETS;
    if (chain.kind == npa::ChainState::BROKEN && chain.packets == 0) {
      // What looked like a start byte was not one: look further on.
      size_t next = 1;
      while (next < pending.size() && npa::packetStartAt(pending.data(), pending.size(), next,
                                                         index, echoed) == npa::Start::NO)
        ++next;
      // With echo E0 at index 4 and pending A5 00 07 01 A5 00 04 00 E0, byte 4 is A5, not E0. The
      // first four bytes go, and the second A5 is tried in the next round.
      pending.erase(pending.begin(), pending.begin() + static_cast<long>(next));
      if (pending.empty()) {
        log.Log("Valid Data = %s", "FALSE");
        return MORE_PACKETS;
      }
      continue;
    }
    Data stored(pending.data(), static_cast<int>(pending.size()));
    // A run of several packets goes in as one block under one sequence number.
    responseBuilder->addData(packetSequence, &stored);
    ++packetSequence;
    storedBytes += static_cast<long>(pending.size());
    // Read from the run's first packet before pending is cleared, and used only for the log; the
    // results below rest on chain.
    unsigned char flags = pending[npa::kFlagsOffset];
    pending.clear();
    log.Log("Valid Data = %s", "TRUE");
    // Failure is tested first, so it wins over both a last packet and a "more" flag.
    if (chain.failed) {
      log.Log("NPA command Fail error. Continue byte value =0x%x", flags);
      return COMMAND_FAILED;
    }
    if (chain.kind == npa::ChainState::LAST) {
      log.Log("This is the last packet. Continue byte value =0x%x", flags);
      return LAST_PACKET;
    }
    return MORE_PACKETS;
  }
}
