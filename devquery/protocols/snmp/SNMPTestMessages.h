// Builders of the GetResponse messages that the codec and parser tests
// feed in: BER elements put together from their parts.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "Data.h"
#include "SNMPDataPacket.h"

namespace snmptest {

using Bytes = std::vector<unsigned char>;

inline Bytes join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline Bytes element(unsigned char tag, const Bytes& content) {
  Bytes out{tag};
  SNMPDataPacket::addVariableLengthSize(out, content.size());
  out.insert(out.end(), content.begin(), content.end());
  return out;
}

inline Bytes octets(const std::string& text) {
  return element(SNMPDataPacket::kOctetString, Bytes(text.begin(), text.end()));
}

inline Bytes integer(const Bytes& content) {
  return element(SNMPDataPacket::kInteger, content);
}

inline Bytes oid(const std::string& text) {
  Bytes out;
  SNMPDataPacket().addOID(out, text);
  return out;
}

inline Bytes varbind(const std::string& name, const Bytes& value) {
  return element(SNMPDataPacket::kSequence, join({oid(name), value}));
}

// A whole GetResponse message; requestID is the content of its INTEGER.
inline Bytes getResponse(const std::vector<Bytes>& varbinds, const Bytes& requestID = {0x01},
                         unsigned char errorStatus = 0, const std::string& community = "varnok") {
  Bytes list;
  for (const Bytes& v : varbinds) list.insert(list.end(), v.begin(), v.end());
  Bytes pdu = join({integer(requestID), integer({errorStatus}), integer({0x00}),
                    element(SNMPDataPacket::kSequence, list)});
  return element(SNMPDataPacket::kSequence, join({integer({0x01}), octets(community),
                                                  element(SNMPDataPacket::kGetResponse, pdu)}));
}

inline Data dataOf(const Bytes& bytes) {
  return Data(bytes.data(), static_cast<int>(bytes.size()));
}

inline Bytes bytesOf(const Data& data) {
  return data.get() ? Bytes(data.get(), data.get() + data.size()) : Bytes();
}

}  // namespace snmptest
