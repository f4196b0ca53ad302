// The NPA exchange over UDP. Each datagram carries one answer packet behind
// a 12-byte header; a datagram that cannot hold one is refused unread (and
// not acknowledged), so a short or foreign datagram never ends the answer.
#include "NPABiDiProtocol.h"

#include <sys/time.h>

#include <memory>
#include <vector>

#include "Data.h"
#include "Logger.h"
#include "NPAFrame.h"
#include "NPANetworkHeader.h"

// Carries one request and its answer over a single open, write, read-loop and close of the
// connection. doRequest wraps the request with addNetworkHeader, then hands each datagram it reads
// to processResponse, which acknowledges it, stores its packet in the response builder and returns
// the status that decides whether to read again. A builder must be assigned before doRequest is
// called. The counters reset in doRequest and raised in processResponse are what overBounds tests
// before a further read.
NPABiDiProtocol::NPABiDiProtocol(Connection* link) : Protocol(link) {
  protocolType = NPA_PROTOCOL;
  protocolPort = kPort;
}

NPABiDiProtocol::~NPABiDiProtocol() = default;

Data* NPABiDiProtocol::addNetworkHeader(Data* request) {
  if (!request || request->size() <= 0 || !request->get()) return nullptr;
  timeval now{};
  gettimeofday(&now, nullptr);
  std::vector<unsigned char> d = npa::requestDatagram(
      request->get(), static_cast<size_t>(request->size()), npa::timeStamp(now));
  return new Data(d.data(), static_cast<int>(d.size()));
}

bool NPABiDiProtocol::overBounds() const {
  return storedPackets >= npa::kMaxPacketsPerRequest || storedBytes > npa::kMaxStoredBytes;
}

int NPABiDiProtocol::doRequest(Data* request, Data& answer) {
  Logger log("NPABiDiProtocol", "doRequest");
  int index = 0;
  unsigned int echoed = 0;
  if (!connection || !request || !responseBuilder || !npa::echoedByte(*request, index, echoed))
    return -1;

  // A failed exchange must not leave packets for the next request's answer.
  responseBuilder->crearResponse();
  storedPackets = 0;
  storedBytes = 0;
  int opened = connection->doOpen();
  if (opened != 0) return opened;

  std::unique_ptr<Data> datagram(addNetworkHeader(request));
  int sent = datagram ? connection->doWrite(datagram.get()) : -1;
  log.Log("Send command. Return value =%d", sent);
  if (datagram) log.LogData(datagram->get(), datagram->size());

  bool readOnce = false;
  bool tooLarge = false;
  int status = MORE_PACKETS;
  for (int reads = 0; sent == 0 && status == MORE_PACKETS; ++reads) {
    // Reads have their own limit because a refused datagram returns MORE_PACKETS without raising
    // either counter, so overBounds alone would never stop a stream of them.
    if (reads >= npa::kMaxReadsPerRequest || overBounds()) {
      log.Log("%s", "Answer exceeds the bounds of one request");
      tooLarge = true;
      break;
    }
    std::unique_ptr<Data> received(new Data());
    // A failed read ends the loop but not the request: packets already stored are still joined
    // below.
    if (connection->doRead(*received) != 0) break;
    readOnce = true;
    status = processResponse(received.get());
  }
  connection->doClose();

  if (tooLarge) {
    responseBuilder->crearResponse();
    return -1;
  }
  // A refused datagram sets readOnce too, so an exchange of refused datagrams alone goes on to
  // repackResponse instead of ending as NO_RESPONSE.
  if (!readOnce) return NO_RESPONSE;
  if (status == COMMAND_FAILED) return COMMAND_FAILED;
  answer.setErrorCheckingByte(index);
  answer.setHeaderSize(request->getHeaderSize());
  return responseBuilder->repackResponse(answer, echoed);
}

int NPABiDiProtocol::processResponse(Data* datagram) {
  Logger log("NPABiDiProtocol", "processResponse");
  if (!datagram || datagram->size() <= 0 || !datagram->get() || !responseBuilder)
    return MORE_PACKETS;
  const unsigned char* d = datagram->get();
  const size_t size = static_cast<size_t>(datagram->size());
  log.LogData(d, datagram->size());
  if (!npa::holdsAnswerPacket(d, size)) {
    log.Log("%s", "Datagram refused: no NPA packet behind the network header");
    return MORE_PACKETS;
  }
  // The acknowledgement goes out before the flags are looked at, so a datagram flagged as failed
  // is acknowledged as well. A failed write is only logged.
  std::vector<unsigned char> ack = npa::acknowledgement(d);
  Data ackData(ack.data(), static_cast<int>(ack.size()));
  int acked = connection->doWrite(&ackData);
  log.Log("Sending Ack packet. Return value =%d", acked);

  const unsigned char flags = d[npa::kAnswerFlagsOffset];
  int status = LAST_PACKET;
  // Failure is tested first, so a byte with both flags set ends the exchange instead of asking for
  // another datagram.
  if (flags & npa::kFlagFailed) {
    status = COMMAND_FAILED;
    log.Log("NPA command Fail error. Continue byte value =0x%x", flags);
  } else if (flags & npa::kFlagMore) {
    status = MORE_PACKETS;
  } else {
    log.Log("This is the last packet. Continue byte value =0x%x", flags);
  }
  Data packet(d + networkHeaderSize, datagram->size() - networkHeaderSize);
  responseBuilder->addData(npa::answerSequence(d), &packet);
  ++storedPackets;
  storedBytes += packet.size();
  return status;
}
