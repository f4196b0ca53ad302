// The bytes of the requests and what is read from GetResponse messages,
// hostile ones included.
#include <gtest/gtest.h>

#include <string>

#include "Logger.h"
#include "SNMPDataPacket.h"
#include "SNMPTestMessages.h"
#include "TraceTestSupport.h"

using namespace snmptest;

namespace {

// Checks the encoder byte for byte against written-out messages and the decoder against responses
// assembled from small BER pieces. Encoder tests go through getNext or call the packet methods
// directly and compare the bytes, so a wrong tag or length shows up. Decoder tests put a chosen
// value, varbind or broken element into a message and look at the decoded response, the map filled
// by parsePDUGetResponse, or both. The last group masks the community in a request, an answer and
// a cut message, then looks for it in the trace log.
Bytes getNext(int requestNumber, const std::string& oids, const std::string& community = "secret") {
  SNMPDataPacket packet;
  Data list(oids);
  Data message;
  int size = packet.getSNMPGetNextMessage(requestNumber, 1, community, &list, message);
  EXPECT_EQ(size, message.size());
  return bytesOf(message);
}

// The lengths nest: the OID takes 2 + 8 bytes, with NULL the varbind holds 12 (0C), the list 14
// (0E), the PDU 9 + 16 = 25 (19) and the message 11 + 27 = 38 (26). 2B occurs twice: first as the
// arcs 1.3, later as the component 43.
TEST(SNMPEncoder, GetNextForTheSuppliesTableIsTheFortyBytesOfTheExample) {
  Bytes expected = {0x30, 0x26, 0x02, 0x01, 0x01, 0x04, 0x06, 's',  'e',  'c',
                    'r',  'e',  't',  0xA1, 0x19, 0x02, 0x01, 0x01, 0x02, 0x01,
                    0x00, 0x02, 0x01, 0x00, 0x30, 0x0E, 0x30, 0x0C, 0x06, 0x08,
                    0x2B, 0x06, 0x01, 0x02, 0x01, 0x2B, 0x0B, 0x01, 0x05, 0x00};
  EXPECT_EQ(getNext(1, ".1.3.6.1.2.1.43.11.1"), expected);
  // With or without the leading dot and a trailing line feed.
  EXPECT_EQ(getNext(1, "1.3.6.1.2.1.43.11.1\n"), expected);
}

TEST(SNMPEncoder, GetRequestCarriesItsOwnTagAndEveryOidOfTheList) {
  SNMPDataPacket packet;
  // The blank line between the two OIDs must not become a varbind of its own.
  Data list(std::string(".1.3.6.1.2.1.1.5.0\n\n.1.3.6.1.2.1.1.1.0\n"));
  Data message;
  ASSERT_GT(packet.getSNMPGetMessage(7, 1, "varnok", &list, message), 0);
  Bytes bytes = bytesOf(message);
  // The PDU starts at byte 13: 2 for the message header, 3 for the version, 2 + 6 for the
  // community. Its length 27 is 39 in decimal: 9 of request info, 2 of list header and two
  // varbinds of 14.
  Bytes pduStart = {0xA0, 0x27, 0x02, 0x01, 0x07};
  EXPECT_TRUE(std::equal(pduStart.begin(), pduStart.end(), bytes.begin() + 13));
  Bytes list2 = join({element(0x30, join({oid(".1.3.6.1.2.1.1.5.0"), {0x05, 0x00}})),
                      element(0x30, join({oid(".1.3.6.1.2.1.1.1.0"), {0x05, 0x00}}))});
  Bytes tail(bytes.end() - static_cast<long>(list2.size()), bytes.end());
  EXPECT_EQ(tail, list2);
}

struct OidCase {
  std::string text;
  Bytes element;
};

// 200 is 1 * 128 + 72, hence 81 48. 4294967295 fills five groups, the first holding just the top 4
// bits (8F). Empty components between stray dots vanish, whereas x keeps its place as 0.
TEST(SNMPEncoder, OidsInBase128WithTheFirstOctetForOneThree) {
  const OidCase cases[] = {
      {".1.3.6.1.4.1.32473.1.6.3.1",
       {0x06, 0x0C, 0x2B, 0x06, 0x01, 0x04, 0x01, 0x81, 0xFD, 0x59, 0x01, 0x06, 0x03, 0x01}},
      {".1.3.6.1.2.1.1.5.0", {0x06, 0x08, 0x2B, 0x06, 0x01, 0x02, 0x01, 0x01, 0x05, 0x00}},
      {".1.3.200", {0x06, 0x03, 0x2B, 0x81, 0x48}},
      {".1.3.4294967295", {0x06, 0x06, 0x2B, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"..1..3.6.", {0x06, 0x02, 0x2B, 0x06}},
      {".1.3.6.x.1", {0x06, 0x04, 0x2B, 0x06, 0x00, 0x01}},  // not a number counts as 0
  };
  for (const OidCase& c : cases) {
    Bytes out;
    EXPECT_EQ(SNMPDataPacket().addOID(out, c.text), static_cast<int>(c.element.size())) << c.text;
    EXPECT_EQ(out, c.element) << c.text;
  }
}

// 4294967296 is the first value past the limit. The preset text keep shows that a refusal deep in
// addOID comes up through the list and the PDU without touching message.
TEST(SNMPEncoder, OidComponentBeyond32BitsBuildsNothing) {
  Bytes out;
  EXPECT_EQ(SNMPDataPacket().addOID(out, ".1.3.4294967296"), 0);
  Data message(std::string("keep"));
  Data list(std::string(".1.3.6.99999999999"));
  EXPECT_EQ(SNMPDataPacket().getSNMPGetNextMessage(1, 1, "varnok", &list, message), 0);
  EXPECT_EQ(bytesOf(message), Bytes({'k', 'e', 'e', 'p'}));
}

// The pairs 127 and 128, 255 and 256 sit on either side of a change in the number of length
// octets. 65536 shows that zero octets after the first are written, though leading ones are not.
TEST(SNMPEncoder, LengthsShortUpTo127ThenLongAndMinimal) {
  const std::pair<size_t, Bytes> cases[] = {
      {0, {0x00}},
      {127, {0x7F}},
      {128, {0x81, 0x80}},
      {255, {0x81, 0xFF}},
      {256, {0x82, 0x01, 0x00}},
      {300, {0x82, 0x01, 0x2C}},
      {65536, {0x83, 0x01, 0x00, 0x00}},
  };
  for (const auto& c : cases) {
    Bytes out;
    EXPECT_EQ(SNMPDataPacket::addVariableLengthSize(out, c.first),
              static_cast<int>(c.second.size()));
    EXPECT_EQ(out, c.second) << c.first;
  }
}

TEST(SNMPEncoder, RequestIdIsTheLowEightBitsOfTheNumber) {
  const std::pair<int, unsigned char> cases[] = {{1, 0x01},   {127, 0x7F}, {128, 0x80},
                                                 {255, 0xFF}, {256, 0x00}, {300, 0x2C}};
  for (const auto& c : cases) {
    Bytes bytes = getNext(c.first, ".1.3.6.1.2.1.43.11.1");
    // The id takes one octet whatever the number, so the message stays at 40 bytes and the id
    // element at bytes 15 to 17: 13 bytes come before the PDU and 2 are its header.
    ASSERT_EQ(bytes.size(), 40u);
    EXPECT_EQ(Bytes(bytes.begin() + 15, bytes.begin() + 18), Bytes({0x02, 0x01, c.second}))
        << c.first;
  }
}

// 13 is 2 for the PDU header, 9 of request info and 2 for the empty list 30 00. An empty list
// builds a PDU, unlike a null one.
TEST(SNMPEncoder, EmptyOidListGivesTheEmptyVarbindList) {
  Data list;
  Data pdu;
  EXPECT_EQ(SNMPDataPacket().createSNMPPDU(1, 0xA0, &list, pdu), 13);
  EXPECT_EQ(bytesOf(pdu),
            Bytes({0xA0, 0x0B, 0x02, 0x01, 0x01, 0x02, 0x01, 0x00, 0x02, 0x01, 0x00, 0x30, 0x00}));
}

TEST(SNMPEncoder, RefusesWhatIsBeyondTheLimits) {
  SNMPDataPacket packet;
  Data message(std::string("keep"));
  Data one(std::string(".1.3.6.1.2.1.43.11.1"));
  // 128 and 127 bracket the community limit; 127 is also the last length that fits one octet.
  EXPECT_EQ(packet.getSNMPGetNextMessage(1, 1, std::string(128, 'c'), &one, message), 0);
  EXPECT_GT(packet.getSNMPGetNextMessage(1, 1, std::string(127, 'c'), &one, message), 0);
  // A fresh Data, since message now holds the request built above. It goes into two refused calls
  // and must come out unchanged.
  Data kept(std::string("keep"));
  EXPECT_EQ(packet.getSNMPGetNextMessage(1, 1, "varnok", nullptr, kept), 0);
  // 14 bytes a varbind: 292 fit in 4096, 293 do not.
  std::string oids;
  for (int i = 0; i < 292; ++i) oids += ".1.3.6.1.2.1.43.11.1\n";
  Data fits(oids);
  // 292 * 14 is 4088. The limit covers the varbinds alone, so the message with its headers, 4120
  // bytes, may pass 4096.
  EXPECT_GT(packet.getSNMPGetMessage(1, 1, "varnok", &fits, message), 4096);
  EXPECT_EQ(bytesOf(message)[1], 0x82);  // the message length in the long form
  Data over(oids + ".1.3.6.1.2.1.43.11.1\n");
  EXPECT_EQ(packet.getSNMPGetMessage(1, 1, "varnok", &over, kept), 0);
  EXPECT_EQ(bytesOf(kept), Bytes({'k', 'e', 'e', 'p'}));
}

// Decoding.

bool decode(const Bytes& message, SNMPGetResponse& response) {
  Data data = dataOf(message);
  return SNMPDataPacket().decodeGetResponse(&data, response);
}

// stored is what the decoder should say about the value, not about the message: rows with false
// still decode, with an empty text.
struct ValueCase {
  const char* what;
  Bytes element;
  bool stored;
  std::string text;
};

// The INTEGER rows cross the 32-bit range on both sides: FF 7F FF FF FF is -2147483649, one below
// it. Both forms of the Counter32 must give the same unsigned number. Gauge32, TimeTicks and
// IpAddress are well formed but have no case in parseValue.
TEST(SNMPDecoder, ValuesByType) {
  const ValueCase cases[] = {
      {"INTEGER 1 octet", integer({0x05}), true, "5"},
      {"INTEGER negative 1 octet", integer({0xFD}), true, "-3"},
      {"INTEGER 2 octets", integer({0x00, 0xC8}), true, "200"},
      {"INTEGER negative 2 octets", integer({0xFF, 0x38}), true, "-200"},
      {"INTEGER 3 octets", integer({0x01, 0x00, 0x00}), true, "65536"},
      {"INTEGER 4 octets", integer({0x7F, 0xFF, 0xFF, 0xFF}), true, "2147483647"},
      {"INTEGER 4 octets negative", integer({0x80, 0x00, 0x00, 0x00}), true, "-2147483648"},
      {"INTEGER 5 octets", integer({0x00, 0x80, 0x00, 0x00, 0x00}), true, "2147483648"},
      {"INTEGER 5 octets negative", integer({0xFF, 0x7F, 0xFF, 0xFF, 0xFF}), true, "-2147483649"},
      {"INTEGER without content", integer({}), false, ""},
      {"Counter32 above 2^31", element(0x41, {0x00, 0xB2, 0xD0, 0x5E, 0x00}), true, "3000000000"},
      {"Counter32 without its leading zero", element(0x41, {0xB2, 0xD0, 0x5E, 0x00}), true,
       "3000000000"},
      {"Counter32 small", element(0x41, {0x07}), true, "7"},
      {"OCTET STRING empty", octets(""), true, ""},
      {"OCTET STRING 127", octets(std::string(127, 'a')), true, std::string(127, 'a')},
      {"OCTET STRING 128", octets(std::string(128, 'b')), true, std::string(128, 'b')},
      {"OCTET STRING 300", octets(std::string(300, 'c')), true, std::string(300, 'c')},
      {"OCTET STRING with a zero octet", octets(std::string("ab\0cd", 5)), true, "ab"},
      {"OBJECT IDENTIFIER", oid(".1.3.6.1.4.1.32473.1.6.3.1"), true, ".1.3.6.1.4.1.32473.1.6.3.1"},
      {"NULL", {0x05, 0x00}, false, ""},
      {"noSuchObject", {0x80, 0x00}, false, ""},
      {"noSuchInstance", {0x81, 0x00}, false, ""},
      {"endOfMibView", {0x82, 0x00}, false, ""},
      {"Gauge32", element(0x42, {0x05}), false, ""},
      {"TimeTicks", element(0x43, {0x01, 0x00}), false, ""},
      {"IpAddress", element(0x40, {127, 0, 0, 1}), false, ""},
  };
  for (const ValueCase& c : cases) {
    SNMPGetResponse response;
    // Asserted, because varbinds[0] is read below and would not exist if the decode failed.
    ASSERT_TRUE(decode(getResponse({varbind(".1.3.6.1.2.1.1.1.0", c.element)}), response))
        << c.what;
    ASSERT_EQ(response.varbinds.size(), 1u) << c.what;
    const SNMPVarBind& v = response.varbinds[0];
    EXPECT_EQ(v.oid, ".1.3.6.1.2.1.1.1.0") << c.what;
    // The type is kept for unstored values as well; it is what tells endOfMibView from NULL.
    EXPECT_EQ(v.type, c.element[0]) << c.what;
    EXPECT_EQ(v.stored, c.stored) << c.what;
    EXPECT_EQ(v.value, c.text) << c.what;
  }
}

// The reverse of the first row in the encoder's OID table: 81 FD 59 is 1 * 16384 + 125 * 128 + 89
// = 32473.
TEST(SNMPDecoder, PrivateInventoryOidDecodesBack) {
  Bytes element = {0x06, 0x0C, 0x2B, 0x06, 0x01, 0x04, 0x01,
                   0x81, 0xFD, 0x59, 0x01, 0x06, 0x03, 0x01};
  SNMPBerCursor cursor{element.data(), element.data() + element.size()};
  std::string text;
  ASSERT_TRUE(SNMPDataPacket().parseOID(cursor, text));
  EXPECT_EQ(text, ".1.3.6.1.4.1.32473.1.6.3.1");
  EXPECT_EQ(cursor.left(), 0u);
}

// The OID ending in 9.1.2 is sent before 9.1.1 to tell message order from sorted order: the vector
// must keep it, while the map sorts by key.
TEST(SNMPDecoder, SeveralVarbindsKeepTheirOrderAndFillTheMap) {
  Bytes message = getResponse({varbind(".1.3.6.1.2.1.43.11.1.1.9.1.2", integer({0x28})),
                               varbind(".1.3.6.1.2.1.43.11.1.1.9.1.1", integer({0x50})),
                               varbind(".1.3.6.1.2.1.43.11.1.1.6.1.1", octets("Black Toner")),
                               varbind(".1.3.6.1.2.1.43.11.1.1.6.1.9", {0x82, 0x00})});
  SNMPGetResponse response;
  ASSERT_TRUE(decode(message, response));
  // Four here but three in the map: the endOfMibView varbind is listed without being stored.
  ASSERT_EQ(response.varbinds.size(), 4u);
  EXPECT_EQ(response.varbinds[0].oid, ".1.3.6.1.2.1.43.11.1.1.9.1.2");
  EXPECT_EQ(response.varbinds[2].value, "Black Toner");
  std::map<std::string, std::string> values;
  Data data = dataOf(message);
  ASSERT_TRUE(SNMPDataPacket().parsePDUGetResponse(&data, values));
  EXPECT_EQ(values,
            (std::map<std::string, std::string>{{".1.3.6.1.2.1.43.11.1.1.6.1.1", "Black Toner"},
                                                {".1.3.6.1.2.1.43.11.1.1.9.1.1", "80"},
                                                {".1.3.6.1.2.1.43.11.1.1.9.1.2", "40"}}));
}

// Decoding and judging are separate: status 2 decodes as a valid response, and parsePDUGetResponse
// refuses it before adding anything to the map.
TEST(SNMPDecoder, ErrorStatusIsReadAndFailsTheParse) {
  Bytes message = getResponse({varbind(".1.3.6.1.2.1.43.11.1", {0x05, 0x00})}, {0x01}, 2);
  SNMPGetResponse response;
  ASSERT_TRUE(decode(message, response));
  EXPECT_EQ(response.errorStatus, 2);
  std::map<std::string, std::string> values;
  Data data = dataOf(message);
  EXPECT_FALSE(SNMPDataPacket().parsePDUGetResponse(&data, values));
  EXPECT_TRUE(values.empty());
}

// True with an empty map means the agent answered without error but gave no value to store, so a
// caller has to look at the map as well as the result.
TEST(SNMPDecoder, OnlyEndOfMibViewIsTrueWithAnEmptyMap) {
  Data data = dataOf(getResponse({varbind(".1.3.6.1.4.1.32473.1.6.3.1", {0x82, 0x00})}));
  std::map<std::string, std::string> values;
  EXPECT_TRUE(SNMPDataPacket().parsePDUGetResponse(&data, values));
  EXPECT_TRUE(values.empty());
  Data empty = dataOf(getResponse({}));
  EXPECT_TRUE(SNMPDataPacket().parsePDUGetResponse(&empty, values));
  EXPECT_TRUE(values.empty());
}

// The map is filled in message order by assignment, so the second value overwrites the first;
// insert would keep the first.
TEST(SNMPDecoder, LaterVarbindOfTheSameOidReplacesTheEarlier) {
  Data data = dataOf(getResponse({varbind(".1.3.6.1.2.1.1.5.0", octets("first")),
                                  varbind(".1.3.6.1.2.1.1.5.0", octets("second"))}));
  std::map<std::string, std::string> values;
  ASSERT_TRUE(SNMPDataPacket().parsePDUGetResponse(&data, values));
  EXPECT_EQ(values[".1.3.6.1.2.1.1.5.0"], "second");
}

// The first varbind is a SEQUENCE of 8 bytes holding two INTEGERs. parseOIDValue returns its size
// without appending, so decoding goes on with the next one.
TEST(SNMPDecoder, VarbindThatDoesNotBeginWithAnOidIsPassedOver) {
  Bytes notAnObject = element(0x30, join({integer({0x05}), integer({0x06})}));
  SNMPGetResponse response;
  ASSERT_TRUE(
      decode(getResponse({notAnObject, varbind(".1.3.6.1.2.1.1.5.0", octets("x"))}), response));
  ASSERT_EQ(response.varbinds.size(), 1u);
  EXPECT_EQ(response.varbinds[0].value, "x");
}

// Sent as one octet, 128 comes back as 80 and reads as -128; an agent that encodes it as 00 80
// gives +128, and both match. 300 and 257 do not fit one octet and match through 300 - 256 = 44
// (2C) and 257 - 256 = 1.
TEST(SNMPDecoder, RequestIdAcross127And128MatchesTheNumberSent) {
  const std::pair<Bytes, int> cases[] = {{{0x7F}, 127},       {{0x80}, 128}, {{0xFF}, 255},
                                         {{0x00, 0x80}, 128}, {{0x2C}, 300}, {{0x01}, 257}};
  for (const auto& c : cases) {
    SNMPGetResponse response;
    ASSERT_TRUE(decode(getResponse({}, c.first), response));
    EXPECT_TRUE(SNMPDataPacket::answersRequest(response, c.second)) << c.second;
    // The next number must not match; after 255 that is 256, whose low 8 bits are 0.
    EXPECT_FALSE(SNMPDataPacket::answersRequest(response, c.second + 1)) << c.second;
  }
  SNMPGetResponse response;
  ASSERT_TRUE(decode(getResponse({}, {0x80}), response));
  EXPECT_EQ(response.requestID, -128);
}

TEST(SNMPDecoder, MissingErrorStatusOrWrongPduFails) {
  // The varbind list follows the request-id directly, so both error fields stay -1: the message
  // decodes, but the parse refuses it because -1 is not 0.
  Bytes onlyRequestId =
      element(0x30, join({integer({0x01}), octets("varnok"),
                          element(0xA2, join({integer({0x01}), element(0x30, {})}))}));
  Bytes getNextNotResponse = getResponse({});
  // With no varbinds the PDU is the last 13 bytes: 2 of header, 9 for three one-octet INTEGERs and
  // 2 for the empty list. This byte is therefore its tag.
  getNextNotResponse[getNextNotResponse.size() - 13] = 0xA1;
  SNMPGetResponse response;
  ASSERT_TRUE(decode(onlyRequestId, response));
  EXPECT_EQ(response.errorStatus, -1);
  std::map<std::string, std::string> values;
  Data data = dataOf(onlyRequestId);
  EXPECT_FALSE(SNMPDataPacket().parsePDUGetResponse(&data, values));
  // Confirms that the patched byte was the response tag, so the refusal below comes from the tag
  // and not from a damaged length.
  ASSERT_EQ(getResponse({})[getNextNotResponse.size() - 13], 0xA2);
  EXPECT_FALSE(decode(getNextNotResponse, response));
  EXPECT_FALSE(SNMPDataPacket().decodeGetResponse(nullptr, response));
  Data empty;
  EXPECT_FALSE(SNMPDataPacket().decodeGetResponse(&empty, response));
}

// Hostile messages: each must be refused without a read outside it (the
// sanitizer build runs these).
struct HostileCase {
  const char* what;
  Bytes message;
};

// Puts valid version, community and error fields around the list, so a refusal can be put down to
// the list. Given no bytes, the PDU ends after error-index and reading the list fails.
Bytes wrapPdu(const Bytes& varbindList) {
  return element(0x30, join({integer({0x01}), octets("varnok"),
                             element(0xA2, join({integer({0x01}), integer({0x00}), integer({0x00}),
                                                 varbindList}))}));
}

// Checking against the end of the message alone would not be enough. In the row with 2B 86, the
// last OID octet announces another and 05 00 does follow, but it belongs to the value; the cursor
// bounded to the OID's content stops there.
TEST(SNMPDecoder, HostileMessagesAreRefused) {
  Bytes good = getResponse({varbind(".1.3.6.1.2.1.1.5.0", octets("name"))});
  Bytes longerThanSent = good;
  longerThanSent[1] = static_cast<unsigned char>(good[1] + 1);
  const HostileCase cases[] = {
      {"message length past the bytes received", longerThanSent},
      {"five length octets", join({{0x30, 0x85, 0x00, 0x00, 0x00, 0x00, 0x03}, integer({0x01})})},
      {"indefinite length", join({{0x30, 0x80}, integer({0x01}), {0x00, 0x00}})},
      {"four length octets claiming 4 GB", {0x30, 0x84, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x01}},
      {"length octets cut short", {0x30, 0x82, 0x01}},
      {"PDU longer than the message",
       {0x30, 0x0B, 0x02, 0x01, 0x01, 0x04, 0x00, 0xA2, 0x40, 0x02, 0x01, 0x01, 0x02}},
      {"sub-identifier running past its OID",
       wrapPdu(element(0x30, element(0x30, {0x06, 0x02, 0x2B, 0x86, 0x05, 0x00})))},
      {"sub-identifier beyond 32 bits",
       wrapPdu(element(
           0x30, element(0x30, {0x06, 0x07, 0x2B, 0x90, 0x80, 0x80, 0x80, 0x00, 0x05, 0x00})))},
      {"empty OID", wrapPdu(element(0x30, element(0x30, {0x06, 0x00, 0x05, 0x00})))},
      {"varbind list holding a non-SEQUENCE",
       wrapPdu(element(0x30, join({integer({0x05}), varbind(".1.3.6.1", {0x05, 0x00})})))},
      {"varbind running past its list", wrapPdu({0x30, 0x04, 0x30, 0x10, 0x06, 0x01, 0x2B, 0x05})},
      {"varbind with an OID and no value", wrapPdu(element(0x30, element(0x30, oid(".1.3.6"))))},
      {"value running past its varbind",
       wrapPdu(element(0x30, element(0x30, join({oid(".1.3.6"), {0x04, 0x05, 'a'}}))))},
      {"not a SEQUENCE", {0x31, 0x03, 0x02, 0x01, 0x01}},
      {"a single octet", {0x30}},
      {"request-id without content", wrapPdu({})},
  };
  for (const HostileCase& c : cases) {
    SNMPGetResponse response;
    EXPECT_FALSE(decode(c.message, response)) << c.what;
    std::map<std::string, std::string> values;
    Data data = dataOf(c.message);
    // The map stays empty because it is filled after the whole message has decoded, not while
    // reading.
    EXPECT_FALSE(SNMPDataPacket().parsePDUGetResponse(&data, values)) << c.what;
    EXPECT_TRUE(values.empty()) << c.what;
  }
}

TEST(SNMPDecoder, EveryTruncationOfAGoodMessageIsRefused) {
  // The 200-octet string pushes the lengths around it past 127 into the long form, so some cuts
  // fall inside a length field and others inside content.
  Bytes good = getResponse({varbind(".1.3.6.1.2.1.43.11.1.1.6.1.1", octets(std::string(200, 'T'))),
                            varbind(".1.3.6.1.2.1.43.11.1.1.9.1.1", integer({0x00, 0xC8})),
                            varbind(".1.3.6.1.2.1.43.11.1.1.8.1.1", element(0x41, {0x01}))});
  SNMPGetResponse response;
  ASSERT_TRUE(decode(good, response));
  // The full size is left out, as the whole message is accepted above. The outer length counts the
  // complete message, so a cut either falls short of it or breaks the header itself.
  for (size_t n = 1; n < good.size(); ++n) {
    // An exact-size copy, so the sanitizer sees any read past the end.
    Bytes cut(good.begin(), good.begin() + static_cast<long>(n));
    EXPECT_FALSE(decode(cut, response)) << n;
  }
}

// Masked dumps.

TEST(SNMPCommunityMask, RequestDumpShowsNoCommunityByte) {
  Bytes request = getNext(1, ".1.3.6.1.2.1.43.11.1", "s3cr3t");
  std::vector<unsigned char> masked =
      SNMPDataPacket::maskCommunity(request.data(), static_cast<int>(request.size()), "s3cr3t");
  Bytes expected = request;
  // Before the community come 2 bytes of message header, 3 of version and 2 for its own tag and
  // length, so it lies at bytes 7 to 12. Comparing whole vectors also shows that nothing else was
  // altered.
  std::fill(expected.begin() + 7, expected.begin() + 13, '*');
  EXPECT_EQ(masked, expected);
}

TEST(SNMPCommunityMask, CutMessageAndEchoesElsewhereAreMaskedToo) {
  // The community also appears inside a value here; the header mask does not reach that place, the
  // search does.
  Bytes answer =
      getResponse({varbind(".1.3.6.1.2.1.1.5.0", octets("x-s3cr3t-x"))}, {0x01}, 0, "s3cr3t");
  std::vector<unsigned char> masked =
      SNMPDataPacket::maskCommunity(answer.data(), static_cast<int>(answer.size()), "s3cr3t");
  std::string text(masked.begin(), masked.end());
  EXPECT_EQ(text.find("s3cr3t"), std::string::npos);
  EXPECT_NE(text.find("x-******-x"), std::string::npos);
  // Cut inside the community: what arrived of it is masked from the header.
  std::vector<unsigned char> cut = SNMPDataPacket::maskCommunity(answer.data(), 10, "s3cr3t");
  EXPECT_EQ(std::string(cut.begin() + 7, cut.end()), "***");
}

class SNMPDumpTest : public tracetest::TraceTest {};

TEST_F(SNMPDumpTest, TraceDumpOfAMessageHasTheCommunityMasked) {
  startTracing();
  Bytes request = getNext(5, ".1.3.6.1.2.1.43.11.1", "s3cr3t");
  {
    Logger log("SNMPProtocol", "snmpGet");
    log.Log("SNMP Packet buffer");
    SNMPDataPacket::dumpMasked(log, dataOf(request), "s3cr3t");
  }
  std::string text = logText();
  EXPECT_NE(text.find("SNMP Packet buffer"), std::string::npos);
  // 04 06 is the community's tag and length, 2a a star and a1 the PDU tag, so the neighbours on
  // both sides are intact.
  EXPECT_NE(text.find("0x04,0x06,0x2a,0x2a,0x2a,0x2a,0x2a,0x2a,0xa1"), std::string::npos) << text;
  // 73 33 63 is s3c, the start of the community, so a mask that left its first bytes readable
  // would be noticed.
  EXPECT_EQ(text.find("0x73,0x33,0x63"), std::string::npos);
}

}  // namespace
