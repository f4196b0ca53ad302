// The SNMP response builder: the rows of a walk (or the datagrams of a
// GET) are stored by sequence number and joined, in order, into one answer.
#pragma once
#include "Response.h"

class SNMPResp : public Response {
 public:
  SNMPResp() = default;
  ~SNMPResp() override;

  // 0 with the stored packets joined into out, the builder then empty. -1
  // when a sequence number is missing (the packets stay stored), or when
  // nothing was stored or the joined answer would exceed kMaxAnswerBytes
  // (the builder is then emptied). The second argument is not used.
  int repackResponse(Data& out, unsigned int) override;

  // The joined size is kept in 16 bits.
  static constexpr int kMaxAnswerBytes = 65535;
};
