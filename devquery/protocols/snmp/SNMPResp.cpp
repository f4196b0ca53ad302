// Joins the stored rows or datagrams of one SNMP exchange.
#include "SNMPResp.h"

#include <new>
#include <vector>

#include "Logger.h"

// Turns the packets stored by the base class into one answer, after checking that none is missing
// and that the total size fits.
SNMPResp::~SNMPResp() = default;

int SNMPResp::repackResponse(Data& out, unsigned int) {
  Logger log("SNMPResp", "repackResponse");
  // With packets 0 and 2 but not 1, the counts differ; the packets are kept so that a late one can
  // still complete the set.
  if (static_cast<long>(packets.size()) != expectedSequence) {
    log.Log("Sequence incomplete: %d stored, %d expected", static_cast<int>(packets.size()),
            expectedSequence);
    return -1;
  }
  long total = 0;
  for (const auto& entry : packets) total += entry.second ? entry.second->size() : 0;
  if (total <= 0 || total > kMaxAnswerBytes) {
    log.Log("Answer size %ld refused", total);
    crearResponse();
    return -1;
  }
  try {
    std::vector<unsigned char> joined;
    joined.reserve(static_cast<size_t>(total));
    for (const auto& entry : packets) {
      const Data* packet = entry.second.get();
      // Skips empty entries, which were counted as 0 bytes or less above.
      if (!packet || packet->size() <= 0 || !packet->get()) continue;
      joined.insert(joined.end(), packet->get(), packet->get() + packet->size());
    }
    out.assign(joined.data(), static_cast<int>(joined.size()));
  } catch (const std::bad_alloc&) {
    crearResponse();
    return -1;
  }
  crearResponse();
  return 0;
}
