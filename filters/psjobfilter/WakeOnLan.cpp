// Waking a sleeping printer before its job.
#include "psjobfilter/WakeOnLan.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds a 108-byte wake-up packet and sends it as a single UDP datagram. SendMagicPacket checks
// the address text, opens a broadcast socket, lets vBuildMagicPacket fill a local buffer and
// closes the socket on each path after opening it. A MAC or password that does not fit the
// expected form raises no error: its bytes stay zero and the packet is still sent.
constexpr size_t kMacSize = 6;
// The password follows the six 0xFF bytes and the sixteen MAC copies: 6 + 16 * 6 = 102.
constexpr size_t kPasswordOffset = 102;
constexpr size_t kAddressTextMax = 255;

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string::npos;
       at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  // The rest after the last separator counts even when empty, so five colons give six parts.
  parts.push_back(text.substr(start));
  return parts;
}

// Zeroing first means a null text or a wrong number of parts leaves an all-zero address. A part
// "1ff" becomes 0xFF, and "zz" becomes 0.
void parseMac(const char* text, unsigned char mac[kMacSize]) {
  std::memset(mac, 0, kMacSize);
  if (!text) return;
  std::vector<std::string> parts = split(text, ':');
  if (parts.size() != kMacSize) return;
  for (size_t i = 0; i < kMacSize; ++i) {
    // Up to nine characters of each part, as a hexadecimal number; its low
    // byte counts.
    std::string digits = parts[i].substr(0, 9);
    mac[i] = static_cast<unsigned char>(std::strtoul(digits.c_str(), nullptr, 16) & 0xFF);
  }
}

size_t utf8Characters(const char* text) {
  size_t n = 0;
  for (const char* p = text; *p; ++p) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted.
    if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++n;
  }
  return n;
}

}  // namespace

void vBuildMagicPacket(const char* macAddress, const char* password,
                       unsigned char packet[kMagicPacketSize]) {
  std::memset(packet, 0, kMagicPacketSize);
  std::memset(packet, 0xFF, 6);
  unsigned char mac[kMacSize];
  parseMac(macAddress, mac);
  for (size_t i = 0; i < 16; ++i) std::memcpy(packet + 6 + i * kMacSize, mac, kMacSize);
  size_t characters = password ? utf8Characters(password) : 0;
  if (characters >= 1 && characters <= 6) {
    // Six characters can be more than six bytes: the field holds six.
    size_t bytes = std::strlen(password);
    std::memcpy(packet + kPasswordOffset, password, bytes < 6 ? bytes : 6);
  }
}

int SendMagicPacket(const char* address, const char* macAddress, const char* password) {
  std::string target =
      address ? std::string(address).substr(0, kAddressTextMax) : std::string("255.255.255.255");
  sockaddr_in destination{};
  destination.sin_family = AF_INET;
  destination.sin_port = htons(kWakeOnLanPort);
  if (inet_aton(target.c_str(), &destination.sin_addr) == 0) return -1;

  int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s < 0) return -1;
  int on = 1;
  // Without SO_BROADCAST the system refuses a send to a broadcast address.
  int rc = setsockopt(s, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
  if (rc != 0) {
    close(s);
    return rc;
  }
  unsigned char packet[kMagicPacketSize];
  vBuildMagicPacket(macAddress, password, packet);
  ssize_t sent = sendto(s, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&destination),
                        sizeof destination);
  close(s);
  return sent == static_cast<ssize_t>(sizeof packet) ? 0 : -1;
}
