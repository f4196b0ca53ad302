// The DNS-SD interface.
#include "dnssd/DNSSDService.h"

namespace dnssd {

DNSSDService::~DNSSDService() = default;

}  // namespace dnssd
