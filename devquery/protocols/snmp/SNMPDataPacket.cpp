// SNMPv2c request encoding and GetResponse decoding.
#include "SNMPDataPacket.h"

#include <algorithm>
#include <cinttypes>
#include <new>

#include "Logger.h"

namespace {

// Builds GetRequest and GetNextRequest messages as BER bytes and turns a received GetResponse back
// into OID and value text. Encoding works from the inside out, varbinds, then PDU, then message,
// because a length has to be written before the content it counts. Decoding goes the other way:
// readElement takes one element off a cursor and hands out a second cursor bounded to its content,
// so nested reads stay within their parent. The methods share no state. Encoders report failure as
// 0 and decoders as false, and the caller's message or response is written after everything before
// it has succeeded.
const unsigned char kFirstTwoArcs = 0x2B;  // 1.3: every OID this system sends lies under it
// Four octets state lengths up to 4294967295, which still fits a 32-bit size_t, so the shifts in
// getVariableLengthSize lose no bits.
const size_t kMaxLengthOctets = 4;
const size_t kMaxIntegerOctets = 8;

// A dotted component as a sub-identifier: digits only, else 0; false past
// 32 bits.
bool componentValue(const std::string& text, uint32_t& value) {
  value = 0;
  // Text with a non-digit counts as 0 and succeeds, so its place in the OID is kept.
  if (text.find_first_not_of("0123456789") != std::string::npos) return true;
  uint64_t v = 0;
  for (char c : text) {
    v = v * 10 + static_cast<uint64_t>(c - '0');
    // Checked after each digit: v is at most 4294967295 before the next one, so the multiplication
    // stays within 64 bits however long the text is.
    if (v > UINT32_MAX) return false;
  }
  value = static_cast<uint32_t>(v);
  return true;
}

// "..1..3.6." split at dots gives 1, 3 and 6. Dropping empty pieces is what makes a leading dot in
// an OID and a trailing line feed in a list optional.
std::vector<std::string> splitSkippingEmpty(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start < text.size()) {
    size_t stop = text.find(separator, start);
    if (stop == std::string::npos) stop = text.size();
    if (stop > start) parts.push_back(text.substr(start, stop - start));
    start = stop + 1;
  }
  return parts;
}

std::string textOf(const Data* data) {
  if (!data || !data->get() || data->size() <= 0) return std::string();
  return std::string(reinterpret_cast<const char*>(data->get()), static_cast<size_t>(data->size()));
}

// tag, length, content
void appendElement(std::vector<unsigned char>& out, unsigned char tag,
                   const std::vector<unsigned char>& content) {
  out.push_back(tag);
  // The content must be complete by now: how many octets its length takes depends on its size, so
  // the space cannot be reserved ahead.
  SNMPDataPacket::addVariableLengthSize(out, content.size());
  out.insert(out.end(), content.begin(), content.end());
}

bool peekTag(const SNMPBerCursor& cursor, unsigned char tag) {
  return cursor.left() > 0 && *cursor.pos == tag;
}

// Reads an INTEGER element; false when the element is not one or is bad.
bool readInteger(SNMPBerCursor& cursor, int64_t& value) {
  unsigned char tag = 0;
  SNMPBerCursor content;
  return SNMPDataPacket::readElement(cursor, tag, content) && tag == SNMPDataPacket::kInteger &&
         SNMPDataPacket::getIntegerData(content, value);
}

// Passes over an element of the given tag when one follows; false when it
// is there but broken.
bool skipOptional(SNMPBerCursor& cursor, unsigned char tag) {
  if (!peekTag(cursor, tag)) return true;
  unsigned char seen = 0;
  SNMPBerCursor content;
  return SNMPDataPacket::readElement(cursor, seen, content);
}

// Where the community's bytes lie in a message header, also when the
// message was cut short: offset and count, count 0 when not found.
void communityInHeader(const std::vector<unsigned char>& bytes, size_t& offset, size_t& count) {
  // count is cleared first and offset is set at the very end, so an early return leaves
  // maskCommunity a range of zero bytes.
  count = 0;
  SNMPBerCursor c{bytes.data(), bytes.data() + bytes.size()};
  size_t length = 0;
  if (!peekTag(c, SNMPDataPacket::kSequence)) return;
  // Steps inside the outer SEQUENCE by hand, because readElement refuses an element whose stated
  // length exceeds the bytes present, as it does in a cut message.
  ++c.pos;
  if (!SNMPDataPacket::getVariableLengthSize(c, length, nullptr)) return;
  if (!peekTag(c, SNMPDataPacket::kInteger)) return;
  unsigned char tag = 0;
  SNMPBerCursor content;
  if (!SNMPDataPacket::readElement(c, tag, content)) return;
  if (!peekTag(c, SNMPDataPacket::kOctetString)) return;
  ++c.pos;
  if (!SNMPDataPacket::getVariableLengthSize(c, length, nullptr)) return;
  offset = static_cast<size_t>(c.pos - bytes.data());
  // For the community secret the header is 30 26 02 01 01 04 06, so offset is 7 and count 6; with
  // just 10 bytes of the message present, count shrinks to 3.
  count = std::min(length, c.left());
}

}  // namespace

int SNMPDataPacket::getSNMPGetMessage(int requestNumber, unsigned char version,
                                      const std::string& community, Data* oids, Data& message) {
  Logger log("SNMPDataPacket", "getSNMPGetMessage");
  return buildMessage(kGetRequest, requestNumber, version, community, oids, message);
}

int SNMPDataPacket::getSNMPGetNextMessage(int requestNumber, unsigned char version,
                                          const std::string& community, Data* oids, Data& message) {
  Logger log("SNMPDataPacket", "getSNMPGetNextMessage");
  return buildMessage(kGetNextRequest, requestNumber, version, community, oids, message);
}

// The two request kinds differ in the PDU tag alone. The PDU goes into a local Data and message is
// written by the final step, so a refusal in either stage leaves the caller's message as it was.
int SNMPDataPacket::buildMessage(unsigned char tag, int requestNumber, unsigned char version,
                                 const std::string& community, Data* oids, Data& message) {
  try {
    Data pdu;
    if (createSNMPPDU(requestNumber, tag, oids, pdu) == 0) return 0;
    return createSNMPMessagePacket(&pdu, version, community, message);
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int SNMPDataPacket::createSNMPPDU(int requestNumber, unsigned char tag, Data* oids, Data& pdu) {
  Logger log("SNMPDataPacket", "createSNMPPDU");
  std::vector<unsigned char> body;
  addRequestInfo(body, requestNumber);
  // Zero means refusal here, not an empty list: that one still adds its two header bytes, 30 00.
  if (addSequenceList(body, oids) == 0) return 0;
  std::vector<unsigned char> out;
  appendElement(out, tag, body);
  int size = static_cast<int>(out.size());
  log.Log("SNMP Packet size=%d", size);
  pdu.assign(out.data(), size);
  return size;
}

int SNMPDataPacket::createSNMPMessagePacket(Data* pdu, unsigned char version,
                                            const std::string& community, Data& message) {
  Logger log("SNMPDataPacket", "createSNMPMessagePacket");
  if (!pdu || !pdu->get() || pdu->size() <= 0) return 0;
  std::vector<unsigned char> body;
  if (addSnmpPacketInfo(body, version, community) == 0) return 0;
  // The PDU already carries its own tag and length, so it is copied as it is.
  body.insert(body.end(), pdu->get(), pdu->get() + pdu->size());
  std::vector<unsigned char> out;
  appendElement(out, kSequence, body);
  int size = static_cast<int>(out.size());
  message.assign(out.data(), size);
  return size;
}

int SNMPDataPacket::addSnmpPacketInfo(std::vector<unsigned char>& out, unsigned char version,
                                      const std::string& community) {
  Logger log("SNMPDataPacket", "addSnmpPacketInfo");
  // The limit keeps the community's length in the short form, so the single length octet pushed
  // below is enough; a higher limit would need addVariableLengthSize there.
  if (community.size() > kMaxCommunityBytes) {
    log.Log("SNMP community longer than %d bytes", static_cast<int>(kMaxCommunityBytes));
    return 0;
  }
  size_t before = out.size();
  out.insert(out.end(), {kInteger, 0x01, version, kOctetString});
  out.push_back(static_cast<unsigned char>(community.size()));
  out.insert(out.end(), community.begin(), community.end());
  return static_cast<int>(out.size() - before);
}

int SNMPDataPacket::addRequestInfo(std::vector<unsigned char>& out, int requestNumber) {
  // Only the low 8 bits of the number travel: 128 to 255 read as negative.
  unsigned char id = static_cast<unsigned char>(static_cast<unsigned int>(requestNumber) & 0xFF);
  // Request-id, then error-status and error-index, which a request sends as 0. Each INTEGER has
  // one content octet, hence 9 bytes; 300 goes out as 2C, since 300 - 256 = 44.
  out.insert(out.end(), {kInteger, 0x01, id, kInteger, 0x01, 0x00, kInteger, 0x01, 0x00});
  return 9;
}

int SNMPDataPacket::addSequenceList(std::vector<unsigned char>& out, Data* oids) {
  Logger log("SNMPDataPacket", "addSequenceList");
  if (!oids) return 0;
  // Collected apart from out, so a refused OID or an oversized list leaves out untouched.
  std::vector<unsigned char> list;
  for (const std::string& oid : splitSkippingEmpty(textOf(oids), '\n')) {
    if (addSequence(list, oid) == 0) return 0;
    // Measured after each varbind, so list outgrows the limit by one varbind at most before the
    // loop stops.
    if (list.size() > kMaxVarBindBytes) {
      log.Log("SNMP varbinds exceed %d bytes", static_cast<int>(kMaxVarBindBytes));
      return 0;
    }
  }
  size_t before = out.size();
  appendElement(out, kSequence, list);
  return static_cast<int>(out.size() - before);
}

int SNMPDataPacket::addSequence(std::vector<unsigned char>& out, const std::string& oid) {
  std::vector<unsigned char> varbind;
  if (!oid.empty()) {
    if (addOID(varbind, oid) == 0) return 0;
    // A varbind is a pair of name and value; a request has no value yet, so NULL takes its place.
    varbind.insert(varbind.end(), {kNull, 0x00});
  }
  size_t before = out.size();
  appendElement(out, kSequence, varbind);
  return static_cast<int>(out.size() - before);
}

int SNMPDataPacket::addOID(std::vector<unsigned char>& out, const std::string& oid) {
  std::vector<unsigned char> content{kFirstTwoArcs};
  std::vector<std::string> components = splitSkippingEmpty(oid, '.');
  // The first two components are not read but covered by kFirstTwoArcs, so the text has to begin
  // with 1.3. The text .1.3.200 becomes 06 03 2B 81 48.
  for (size_t i = 2; i < components.size(); ++i) {
    uint32_t value = 0;
    if (!componentValue(components[i], value)) return 0;
    addVariableLengthDataValue(content, value);
  }
  size_t before = out.size();
  appendElement(out, kObjectID, content);
  return static_cast<int>(out.size() - before);
}

int SNMPDataPacket::addVariableLengthSize(std::vector<unsigned char>& out, size_t length) {
  if (length < 0x80) {
    out.push_back(static_cast<unsigned char>(length));
    return 1;
  }
  unsigned char octets[sizeof(size_t)];
  int n = 0;
  // Octets come out lowest first and are written back in reverse; stopping at zero leaves no
  // leading zero octets. 300 is 0x012C: n is 2, giving 82 01 2C and a return value of 3.
  for (size_t rest = length; rest != 0; rest >>= 8) octets[n++] = static_cast<unsigned char>(rest);
  out.push_back(static_cast<unsigned char>(0x80 + n));
  for (int i = n - 1; i >= 0; --i) out.push_back(octets[i]);
  return n + 1;
}

int SNMPDataPacket::addVariableLengthDataValue(std::vector<unsigned char>& out, uint32_t value) {
  unsigned char groups[5];
  int n = 0;
  // The body runs before the test, so 0 still yields one group. 32473 gives 59, 7D, 01 from the
  // low end; reversed, with the high bit set on those before the last, that is 81 FD 59.
  do {
    groups[n++] = static_cast<unsigned char>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  for (int i = n - 1; i >= 0; --i)
    out.push_back(static_cast<unsigned char>(groups[i] | (i > 0 ? 0x80 : 0x00)));
  return n;
}

bool SNMPDataPacket::decodeGetResponse(const Data* message, SNMPGetResponse& response) {
  Logger log("SNMPDataPacket", "decodeGetResponse");
  if (!message || !message->get() || message->size() <= 0) return false;
  try {
    SNMPBerCursor cursor{message->get(), message->get() + message->size()};
    unsigned char tag = 0;
    SNMPBerCursor body, pdu, list;
    if (!readElement(cursor, tag, body) || tag != kSequence) return false;
    // Version and community are not checked.
    if (!skipOptional(body, kInteger) || !skipOptional(body, kOctetString)) return false;
    if (!readElement(body, tag, pdu) || tag != kGetResponse) return false;
    // Filled locally and moved out at the end, so a message refused halfway leaves response with
    // its earlier contents.
    SNMPGetResponse decoded;
    if (!readInteger(pdu, decoded.requestID)) return false;
    // Looks before reading: when the next element is no INTEGER, the field keeps -1 and the
    // element is taken as the varbind list below.
    if (peekTag(pdu, kInteger) && !readInteger(pdu, decoded.errorStatus)) return false;
    if (peekTag(pdu, kInteger) && !readInteger(pdu, decoded.errorIndex)) return false;
    if (!readElement(pdu, tag, list) || tag != kSequence) return false;
    // Each pass takes at least a tag and a length octet off the list or returns 0, so the loop
    // ends.
    while (list.left() > 0)
      if (parseOIDValue(list, decoded.varbinds) == 0) return false;
    response = std::move(decoded);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool SNMPDataPacket::parsePDUGetResponse(Data* message,
                                         std::map<std::string, std::string>& values) {
  Logger log("SNMPDataPacket", "parsePDUGetResponse");
  SNMPGetResponse response;
  // An absent error-status is -1 and therefore fails here too.
  if (!decodeGetResponse(message, response) || response.errorStatus != 0) return false;
  try {
    // values is not cleared, so entries from earlier calls stay and several answers can be
    // gathered into one map.
    for (const SNMPVarBind& varbind : response.varbinds)
      if (varbind.stored) values[varbind.oid] = varbind.value;
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

int SNMPDataPacket::parseOIDValue(SNMPBerCursor& cursor, std::vector<SNMPVarBind>& varbinds) {
  const unsigned char* start = cursor.pos;
  unsigned char tag = 0;
  SNMPBerCursor content;
  if (!readElement(cursor, tag, content) || tag != kSequence) return 0;
  int size = static_cast<int>(cursor.pos - start);
  if (!peekTag(content, kObjectID)) return size;  // not an object: passed over
  SNMPVarBind varbind;
  SNMPBerCursor value;
  if (!parseOID(content, varbind.oid) || !readElement(content, varbind.type, value)) return 0;
  // A value that is not stored does not fail the message: the varbind is appended all the same
  // with its type, so a caller can recognise endOfMibView (82), for instance.
  varbind.stored = parseValue(varbind.type, value, varbind);
  varbinds.push_back(std::move(varbind));
  return size;
}

bool SNMPDataPacket::parseOID(SNMPBerCursor& cursor, std::string& text) {
  unsigned char tag = 0;
  SNMPBerCursor content;
  return readElement(cursor, tag, content) && tag == kObjectID && decodeOIDContent(content, text);
}

bool SNMPDataPacket::decodeOIDContent(SNMPBerCursor content, std::string& text) {
  if (content.left() == 0) return false;
  uint32_t first = 0;
  if (!getVariableLengthDataValue(content, first, nullptr)) return false;
  // The first sub-identifier holds the first two arcs.
  uint32_t arc = first < 40 ? 0 : first < 80 ? 1 : 2;
  // The octet 2B is 43: arc 1, and 43 - 40 gives 3, hence .1.3. Under arc 2 the second arc may
  // pass 39: 120 reads as .2.40.
  std::string decoded = "." + std::to_string(arc) + "." + std::to_string(first - 40 * arc);
  while (content.left() > 0) {
    uint32_t value = 0;
    if (!getVariableLengthDataValue(content, value, nullptr)) return false;
    decoded += "." + std::to_string(value);
  }
  text = decoded;
  return true;
}

bool SNMPDataPacket::parseValue(unsigned char tag, SNMPBerCursor content, SNMPVarBind& varbind) {
  Logger log("SNMPDataPacket", "parseValue");
  int64_t number = 0;
  switch (tag) {
    case kInteger:
      if (!getIntegerData(content, number)) return false;
      varbind.value = std::to_string(number);
      break;
    case kCounter32:
      // Unsigned: with or without the leading zero octet an agent may send.
      if (!getIntegerData(content, number)) return false;
      // Without the leading zero octet, B2 D0 5E 00 is sign-extended to a negative number; keeping
      // the low 32 bits gives 3000000000 either way.
      varbind.value = std::to_string(static_cast<uint64_t>(number) & UINT32_MAX);
      break;
    case kOctetString:
      getStringData(content, varbind.value);
      break;
    case kObjectID:
      return decodeOIDContent(content, varbind.value);
    default:
      return false;  // NULL, exceptions and the types nothing reads
  }
  log.Log("Oid =%s, Value=%s", varbind.oid.c_str(), varbind.value.c_str());
  return true;
}

bool SNMPDataPacket::getVariableLengthSize(SNMPBerCursor& cursor, size_t& length,
                                           unsigned char* consumed) {
  if (cursor.left() == 0) return false;
  unsigned char first = *cursor.pos;
  if (first < 0x80) {
    ++cursor.pos;
    length = first;
    if (consumed) *consumed = 1;
    return true;
  }
  size_t n = first & 0x7F;
  // n is 0 for the indefinite form, 0x80. Asking for n + 1 bytes counts the first octet, not
  // consumed yet, so the loop below cannot run past end and a refusal leaves the cursor in place.
  if (n == 0 || n > kMaxLengthOctets || cursor.left() < n + 1) return false;
  ++cursor.pos;
  size_t value = 0;
  for (size_t i = 0; i < n; ++i) value = (value << 8) | *cursor.pos++;
  length = value;
  if (consumed) *consumed = static_cast<unsigned char>(n + 1);
  return true;
}

bool SNMPDataPacket::getVariableLengthDataValue(SNMPBerCursor& cursor, uint32_t& value,
                                                int* count) {
  uint64_t v = 0;
  while (cursor.left() > 0) {
    unsigned char octet = *cursor.pos++;
    // Added to, not set: a caller that passes count has to start it at 0.
    if (count) ++*count;
    v = (v << 7) | (octet & 0x7F);
    // Refusing as soon as 32 bits are passed keeps the next shift within 64 bits. 90 80 80 80 00
    // is 0x10 shifted left by 28, or 4294967296, one too many.
    if (v > UINT32_MAX) return false;
    if ((octet & 0x80) == 0) {
      value = static_cast<uint32_t>(v);
      return true;
    }
  }
  return false;  // the last octet still announced more
}

bool SNMPDataPacket::getIntegerData(SNMPBerCursor content, int64_t& value) {
  size_t n = content.left();
  if (n == 0 || n > kMaxIntegerOctets) return false;
  // Starting from all ones extends the sign of a short negative number: FF 38 becomes -200,
  // whereas 00 C8 starts from zero and becomes 200.
  uint64_t v = (*content.pos & 0x80) ? UINT64_MAX : 0;
  for (; content.pos < content.end; ++content.pos) v = (v << 8) | *content.pos;
  value = static_cast<int64_t>(v);
  return true;
}

void SNMPDataPacket::getStringData(SNMPBerCursor content, std::string& text) {
  const unsigned char* stop = std::find(content.pos, content.end, 0);
  text.assign(reinterpret_cast<const char*>(content.pos), static_cast<size_t>(stop - content.pos));
}

bool SNMPDataPacket::readElement(SNMPBerCursor& cursor, unsigned char& tag,
                                 SNMPBerCursor& content) {
  if (cursor.left() < 2) return false;
  // Works on a copy, so the cursor stays put on failure; tag may have been overwritten by then.
  SNMPBerCursor at = cursor;
  tag = *at.pos++;
  size_t length = 0;
  // Compares counts before at.pos + length is formed: a stated length of 4294967295 would carry
  // that pointer far outside the buffer.
  if (!getVariableLengthSize(at, length, nullptr) || length > at.left()) return false;
  content.pos = at.pos;
  content.end = at.pos + length;
  cursor.pos = content.end;
  return true;
}

// An answer's 0x80 decodes to -128, whose low 8 bits are 128 again. Numbers 256 apart, such as 1
// and 257, match alike, and the initial -1 of a response that was not decoded would match 255.
bool SNMPDataPacket::answersRequest(const SNMPGetResponse& response, int requestNumber) {
  return (static_cast<uint64_t>(response.requestID) & 0xFF) ==
         (static_cast<unsigned int>(requestNumber) & 0xFF);
}

std::vector<unsigned char> SNMPDataPacket::maskCommunity(const unsigned char* bytes, int size,
                                                         const std::string& community) {
  std::vector<unsigned char> copy;
  if (!bytes || size <= 0) return copy;
  copy.assign(bytes, bytes + size);
  size_t offset = 0, count = 0;
  // The header range masks whatever community the message carries, even one that was cut short or
  // differs from the one given.
  communityInHeader(copy, offset, count);
  std::fill_n(copy.begin() + static_cast<std::ptrdiff_t>(offset), count, '*');
  // An empty needle matches at once without moving on, so the loop below would not end.
  if (community.empty()) return copy;
  std::vector<unsigned char> needle(community.begin(), community.end());
  auto at = copy.begin();
  // Continues behind the stars just written, so the loop ends even for a community made of stars.
  // The size is unchanged, so offsets in the dump fit the real message.
  while ((at = std::search(at, copy.end(), needle.begin(), needle.end())) != copy.end())
    at = std::fill_n(at, needle.size(), '*');
  return copy;
}

void SNMPDataPacket::dumpMasked(Logger& log, const Data& message, const std::string& community) {
  // When the copy cannot be allocated the dump is dropped; the unmasked bytes are not logged in
  // its place.
  try {
    std::vector<unsigned char> masked = maskCommunity(message.get(), message.size(), community);
    log.LogData(masked.data(), static_cast<int>(masked.size()));
  } catch (const std::bad_alloc&) {
  }
}
