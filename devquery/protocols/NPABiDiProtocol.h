// NPA over UDP port 9300 to a network printer: the request goes out behind
// a network header (no mode packet), every answer datagram is acknowledged
// and stored under the sequence number the printer gave it, and the stored
// packets are joined by the response builder.
#pragma once
#include "NPANetworkHeader.h"
#include "Protocol.h"

class NPABiDiProtocol : public Protocol {
 public:
  // Takes ownership of the connection.
  explicit NPABiDiProtocol(Connection* link);
  ~NPABiDiProtocol() override;

  // 0 with the joined answer; NO_RESPONSE when no datagram came (or the
  // request could not be sent); COMMAND_FAILED when the printer flagged the
  // request; -1 for bad arguments, an answer that cannot be joined or one
  // past the bounds of a request; doOpen's own failure.
  int doRequest(Data* request, Data& answer) override;

  // The request datagram; the caller deletes it.
  Data* addNetworkHeader(Data* request);
  // Acknowledges and stores one answer datagram: MORE_PACKETS (also for a
  // datagram refused as too short or not NPA), LAST_PACKET, COMMAND_FAILED.
  int processResponse(Data* datagram);

  static constexpr int kPort = 9300;

 protected:
  int networkHeaderSize = npa::kAnswerHeaderSize;

 private:
  bool overBounds() const;

  int storedPackets = 0;
  long storedBytes = 0;
};
