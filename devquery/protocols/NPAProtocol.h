// NPA over a link that carries the bytes as they are (the CUPS back channel,
// USB): the mode packet and the request go out, answer packets are read
// until the last one and joined by the response builder.
#pragma once
#include <vector>

#include "Protocol.h"

class NPAProtocol : public Protocol {
 public:
  // Takes ownership of the connection.
  explicit NPAProtocol(Connection* link);
  ~NPAProtocol() override;

  // 0 with the joined answer; NO_RESPONSE when nothing came back (or the
  // request could not be written); COMMAND_FAILED when the device flagged
  // the request; -1 for bad arguments, an answer that cannot be joined, or
  // one that grows past the bounds of a request; doOpen's own failure.
  int doRequest(Data* request, Data& response) override;

  // Takes the bytes of one read: MORE_PACKETS (also when they hold no
  // packet yet), LAST_PACKET or COMMAND_FAILED.
  int processResponse(Data* packet, int index, unsigned int echoed);

 private:
  int storePending(int index, unsigned int echoed);
  bool overBounds() const;

  int packetSequence = 0;
  // Bytes from a packet's start byte on that do not yet complete it.
  std::vector<unsigned char> pending;
  long storedBytes = 0;
};
