// What the codec and parser tests feed in: GetResponse messages put
// together from their BER elements, and walked tables as the walk hands
// them to the parser.
#pragma once
#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "Data.h"
#include "SNMPDataPacket.h"
#include "SNMPWalkRows.h"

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

// Row index -> values by position.
using Rows = std::map<int, std::vector<std::string>>;

// The walk of a table whose entry OID is entry: column by column, as GetNext
// delivers it, position 1 being column firstColumn; instance is the index
// between the column and the row ("1." for printer device 1, "" for none).
inline Data walked(const std::string& entry, int firstColumn, const Rows& rows,
                   const std::string& instance = "1.") {
  size_t columns = 0;
  for (const auto& row : rows) columns = std::max(columns, row.second.size());
  std::string text;
  for (size_t position = 1; position <= columns; ++position)
    for (const auto& row : rows)
      if (position <= row.second.size())
        text += makeSNMPWalkRow(entry + "." + std::to_string(firstColumn + position - 1) + "." +
                                    instance + std::to_string(row.first),
                                row.second[position - 1]);
  return Data(text);
}

// One column walked under its base OID: values of rows 1, 2, ...
inline Data walkedColumn(const std::string& base, const std::vector<std::string>& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i)
    text += makeSNMPWalkRow(base + "." + std::to_string(i + 1), values[i]);
  return Data(text);
}

}  // namespace snmptest
