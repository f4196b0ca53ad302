// The NPA response builder: joins the answer packets that the protocol
// stored into one NPA packet, the first packet whole and the data of each
// continuation behind it, with the length field rewritten.
#pragma once
#include "Response.h"

class NPAResp : public Response {
 public:
  NPAResp() = default;
  ~NPAResp() override;
  // 0 with the joined packet in out; -1 when nothing usable was stored, a
  // sequence number is missing (the packets then stay stored), or the
  // joined packet would not fit its 16-bit length field.
  int repackResponse(Data& out, unsigned int echoed) override;
  static unsigned short swapByte(const unsigned char* twoBytes);

 private:
  int joinPackets(Data& out, unsigned int echoed);
};
