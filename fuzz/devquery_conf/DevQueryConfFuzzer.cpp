// Arbitrary text as the package's configuration file (its Community line
// names the SNMP read community). The community is never empty and never
// holds a line feed: it is the default, or a value from the file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../common/MemoryFile.h"
#include "SNMPCommunity.h"

namespace {

void check(bool ok) {
  if (!ok) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzsupport::MemoryFile conf("fuzz-devquery-conf");
  const std::string text(reinterpret_cast<const char*>(data), size);
  conf.write(text);
  setDevQueryConfPathForTesting(conf.path());
  const std::string community = getSNMPCommunity();
  check(!community.empty());
  check(community.find('\n') == std::string::npos);
  check(community == kDefaultSNMPCommunity || text.find(community) != std::string::npos);
  return 0;
}
