// A network namespace of the test's own, so simulated devices can listen on
// the fixed ports (NPA 9300, SNMP 161) and broadcasts stay on loopback.
#pragma once
#include <string>

namespace testsupport {

// Moves this process (and the children it starts later) into a new network
// namespace with loopback up. Needs root; answers false with the reason
// otherwise, so the caller can skip.
bool enterPrivateNetNamespace(std::string* why);

// Inside such a namespace: routes the limited broadcast 255.255.255.255 to
// loopback, so a broadcast packet can be received there.
bool routeBroadcastToLoopback(std::string* why);

}  // namespace testsupport
