// The BER subset of SNMP version 2c that the device queries speak: the
// GetRequest and GetNextRequest messages they send, and the GetResponse
// they read back, with object identifiers as dotted text (".1.3.6.1...").
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Data.h"

class Logger;

// A read position inside a received message: every read stays before end.
struct SNMPBerCursor {
  const unsigned char* pos = nullptr;
  const unsigned char* end = nullptr;
  size_t left() const { return static_cast<size_t>(end - pos); }
};

// One object of a GetResponse.
struct SNMPVarBind {
  std::string oid;         // dotted text with a leading dot
  std::string value;       // the value's text when stored, else empty
  unsigned char type = 0;  // tag of the value element
  bool stored = false;     // INTEGER, Counter32, OCTET STRING or OBJECT IDENTIFIER
};

// A GetResponse as the agent sent it; fields it left out stay -1.
struct SNMPGetResponse {
  int64_t requestID = -1;
  int64_t errorStatus = -1;
  int64_t errorIndex = -1;
  std::vector<SNMPVarBind> varbinds;  // in message order
};

class SNMPDataPacket {
 public:
  // Tags of what is sent and read.
  static constexpr unsigned char kInteger = 0x02;
  static constexpr unsigned char kOctetString = 0x04;
  static constexpr unsigned char kNull = 0x05;
  static constexpr unsigned char kObjectID = 0x06;
  static constexpr unsigned char kSequence = 0x30;
  static constexpr unsigned char kCounter32 = 0x41;
  static constexpr unsigned char kGetRequest = 0xA0;
  static constexpr unsigned char kGetNextRequest = 0xA1;
  static constexpr unsigned char kGetResponse = 0xA2;
  static constexpr unsigned char kNoSuchObject = 0x80;
  static constexpr unsigned char kNoSuchInstance = 0x81;
  static constexpr unsigned char kEndOfMibView = 0x82;

  // Longest varbind list and community a request may carry.
  static constexpr size_t kMaxVarBindBytes = 4096;
  static constexpr size_t kMaxCommunityBytes = 127;

  SNMPDataPacket() = default;
  ~SNMPDataPacket() = default;

  // Encoding. oids holds OID texts each followed by a line feed (empty lines
  // are skipped). The size of the message written into message, or 0 when
  // nothing was built (message is then unchanged): a null list, a component
  // beyond 32 bits, varbinds over 4096 bytes, a community over 127 bytes.
  int getSNMPGetMessage(int requestNumber, unsigned char version, const std::string& community,
                        Data* oids, Data& message);
  int getSNMPGetNextMessage(int requestNumber, unsigned char version, const std::string& community,
                            Data* oids, Data& message);
  int createSNMPPDU(int requestNumber, unsigned char tag, Data* oids, Data& pdu);
  int createSNMPMessagePacket(Data* pdu, unsigned char version, const std::string& community,
                              Data& message);
  // The building blocks append to out and return the bytes they added (0 when
  // they could not build their part).
  int addSnmpPacketInfo(std::vector<unsigned char>& out, unsigned char version,
                        const std::string& community);
  int addRequestInfo(std::vector<unsigned char>& out, int requestNumber);
  int addSequenceList(std::vector<unsigned char>& out, Data* oids);
  int addSequence(std::vector<unsigned char>& out, const std::string& oid);
  int addOID(std::vector<unsigned char>& out, const std::string& oid);
  static int addVariableLengthSize(std::vector<unsigned char>& out, size_t length);
  static int addVariableLengthDataValue(std::vector<unsigned char>& out, uint32_t value);

  // Decoding. False for anything but a well-formed GetResponse: every length
  // is checked against the bytes received, and a message that breaks the
  // structure anywhere is refused whole. The error status is not judged.
  bool decodeGetResponse(const Data* message, SNMPGetResponse& response);
  // True for a GetResponse with error-status 0; its stored values are added
  // under their OID text (a later one replaces an earlier).
  bool parsePDUGetResponse(Data* message, std::map<std::string, std::string>& values);
  // Reads one varbind at the cursor and appends it when its first element
  // is an OID: the bytes it occupied, 0 when it is not a well-formed varbind.
  int parseOIDValue(SNMPBerCursor& cursor, std::vector<SNMPVarBind>& varbinds);
  // An OBJECT IDENTIFIER element at the cursor to text.
  bool parseOID(SNMPBerCursor& cursor, std::string& text);
  // The content of a value element of the given tag; true when it is of a
  // stored type and well formed.
  bool parseValue(unsigned char tag, SNMPBerCursor content, SNMPVarBind& varbind);
  // A definite length of one to four octets; false for the indefinite form,
  // longer forms and truncation.
  static bool getVariableLengthSize(SNMPBerCursor& cursor, size_t& length, unsigned char* consumed);
  // One base-128 sub-identifier; false past the content or beyond 32 bits.
  static bool getVariableLengthDataValue(SNMPBerCursor& cursor, uint32_t& value, int* count);
  // Two's complement content of one to eight octets.
  static bool getIntegerData(SNMPBerCursor content, int64_t& value);
  // Content up to its first zero octet.
  static void getStringData(SNMPBerCursor content, std::string& text);
  // Reads the tag and length of the element at the cursor, gives its content
  // and moves past it; false when the element does not fit.
  static bool readElement(SNMPBerCursor& cursor, unsigned char& tag, SNMPBerCursor& content);

  // Whether an answer belongs to the request sent with this number: only its
  // low 8 bits travel.
  static bool answersRequest(const SNMPGetResponse& response, int requestNumber);
  // A copy of a message for a hex dump with the community's bytes masked,
  // where the header holds it and wherever else they occur.
  static std::vector<unsigned char> maskCommunity(const unsigned char* bytes, int size,
                                                  const std::string& community);
  static void dumpMasked(Logger& log, const Data& message, const std::string& community);

 private:
  int buildMessage(unsigned char tag, int requestNumber, unsigned char version,
                   const std::string& community, Data* oids, Data& message);
  bool decodeOIDContent(SNMPBerCursor content, std::string& text);
};
