// The request packets of the printer's query protocol.
#include "sim/Requests.h"

namespace npasim {
namespace {
// Holds the known request packets as literal bytes and compares, names and classifies requests
// against them. All but the supplies request are fixed strings built on first use and returned by
// reference; that one is built for each call because its language byte varies.
std::string bytesOf(std::initializer_list<unsigned char> list) {
  std::string s;
  for (unsigned char c : list) s += static_cast<char>(c);
  return s;
}
constexpr size_t kSuppliesLangIndex = 8;
}  // namespace

const std::string& modePacket() {
  static const std::string p = bytesOf({0xA5, 0x00, 0x10, 0x80, 0xA4, 0x5B, 0xA4, 0x5B, 0x10, 0xEF,
                                        0xA4, 0x5B, 0x11, 0xEE, 0x00, 0xFF, 0x13, 0xEC, 0x2E});
  return p;
}

const std::string& rdcRequest() {
  static const std::string p =
      bytesOf({0xA5, 0x00, 0x07, 0x50, 0xE0, 0x21, 0x01, 0x00, 0x00, 0x00});
  return p;
}

const std::string& rocRequest() {
  static const std::string p = bytesOf({0xA5, 0x00, 0x03, 0x50, 0x01, 0x04});
  return p;
}

// Only the low eight bits of lang are kept, so 256 gives the same packet as 0. The language byte
// is not part of the length, which stays 8 for a packet of 11 bytes.
std::string suppliesRequest(int lang) {
  std::string p = bytesOf({0xA5, 0x00, 0x08, 0x50, 0xE0, 0x21, 0x01, 0x00, 0x00, 0x01, 0x08});
  p[kSuppliesLangIndex] = static_cast<char>(lang & 0xFF);
  return p;
}

const std::string& endOfJobPacket() {
  static const std::string p = bytesOf({0xA5, 0x00, 0x06, 0x40, 0x03, 0x04, 0x20, 0x20, 0x20});
  return p;
}

namespace {
// Compares with the language byte zeroed on both sides, so any language passes. The size is
// checked first because the index must exist in request.
bool isSupplies(const std::string& request) {
  if (request.size() != suppliesRequest(0).size()) return false;
  std::string masked = request;
  masked[kSuppliesLangIndex] = 0;
  return masked == suppliesRequest(0);
}
}  // namespace

// lang counts only for supplies and bytes only for RequestKind::Bytes. The language byte is
// compared unsigned, so 200 matches 200 and a lang above 255 matches nothing.
bool requestMatches(RequestKind kind, int lang, const std::string& bytes,
                    const std::string& request) {
  switch (kind) {
    case RequestKind::Rdc:
      return request == rdcRequest();
    case RequestKind::Roc:
      return request == rocRequest();
    case RequestKind::Supplies:
      return isSupplies(request) &&
             (lang < 0 || static_cast<unsigned char>(request[kSuppliesLangIndex]) == lang);
    case RequestKind::Bytes:
      return request == bytes;
  }
  return false;
}

std::string requestName(const std::string& request) {
  if (request == rdcRequest()) return "rdc";
  if (request == rocRequest()) return "roc";
  if (isSupplies(request)) {
    return "supplies lang " +
           std::to_string(static_cast<unsigned char>(request[kSuppliesLangIndex]));
  }
  if (request == modePacket()) return "mode packet";
  if (request == endOfJobPacket()) return "end of job";
  return "unknown";
}

// The code is the fifth byte of a packet: E0 in the rdc and supplies requests, 01 in roc. For
// exact bytes it is read from the request itself, or 0 if that has fewer than five bytes.
int defaultAnswerCode(RequestKind kind, const std::string& bytes) {
  switch (kind) {
    case RequestKind::Rdc:
    case RequestKind::Supplies:
      return 0xE0;
    case RequestKind::Roc:
      return 0x01;
    case RequestKind::Bytes:
      return bytes.size() > 4 ? static_cast<unsigned char>(bytes[4]) : 0;
  }
  return 0;
}

}  // namespace npasim
