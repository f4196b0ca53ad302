// The walk and the GET over an in-process agent: request numbers, the
// three reads of a step, the fallback GET, the subtree test, and how each
// kind of misbehaving answer ends the walk.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SNMPCommunity.h"
#include "SNMPFakeAgent.h"
#include "SNMPProtocol.h"
#include "SNMPResp.h"
#include "SNMPWalkRows.h"
#include "TraceTestSupport.h"
#include "support/Files.h"

using namespace snmptest;

namespace {

// Runs SNMPProtocol against a scripted AgentConnection, which records each request and answers it
// from its mib, unless a behaviour callback decides what the next reads return. The usual mib has
// three rows under this base with one object before and one after, so a full walk takes four
// requests, the last of which steps out of the subtree. The joined text shows which rows were
// kept, isSNMPWalkComplete how the table ended, and the agent's counters what happened on the
// link. Request numbers come from a static counter that runs on from test to test, so tests note
// its value first or set it.
const std::string kSupplies = ".1.3.6.1.2.1.43.11.1";

// Three supply levels and the next table's first object.
Mib suppliesMib() {
  // The object in front of the base proves that the walk starts at the base and not at the top of
  // the mib; the one behind the rows is what the fourth request gets, and it ends the walk.
  return {{".1.3.6.1.2.1.43.10.2.1.4.1.1", integer({0x05})},
          {kSupplies + ".1.9.1.1", integer({0x50})},
          {kSupplies + ".1.9.1.2", integer({0x28})},
          {kSupplies + ".1.9.1.3", integer({0xFD})},
          {".1.3.6.1.2.1.43.12.1.1.4.1.1", octets("black")}};
}

// INTEGER content is signed two's complement: 0x50 is 80, 0x28 is 40 and 0xFD is 253 - 256 = -3.
// This has to stay below kSupplies, because objects at namespace scope are initialised in the
// order they are defined in.
const std::string kThreeRows = makeSNMPWalkRow(kSupplies + ".1.9.1.1", "80") +
                               makeSNMPWalkRow(kSupplies + ".1.9.1.2", "40") +
                               makeSNMPWalkRow(kSupplies + ".1.9.1.3", "-3");

class SNMPProtocolTest : public tracetest::TraceTest {
 protected:
  void SetUp() override {
    TraceTest::SetUp();
    // Has to come before makeProtocol, since the constructor reads the community setting. Only the
    // last test writes this file.
    setDevQueryConfPathForTesting(dir_.file("devquery.conf"));
    agent_ = new AgentConnection();
    agent_->mib = suppliesMib();
    makeProtocol();
  }
  void TearDown() override {
    // Deletes the agent along with the protocol, so agent_ must not be used from here on.
    protocol_.reset();
    setDevQueryConfPathForTesting("");
    TraceTest::TearDown();
  }
  // The old protocol is deleted after the new one is built, and it takes its connection with it. A
  // test that calls this again must therefore first point agent_ to a new AgentConnection, or the
  // new protocol would hold a deleted one.
  void makeProtocol() {
    protocol_.reset(new SNMPProtocol(agent_));
    protocol_->assignResponseBuilder(new SNMPResp());
  }
  int walk(const std::string& base, Data& answer) {
    Data command(base);
    // The type selects the walk in doRequest; any other type is sent as a GET.
    command.setCommandDataType(SNMP_WALK);
    return protocol_->doRequest(&command, answer);
  }
  static std::string text(const Data& d) {
    // A Data without a buffer becomes empty text here, as a string must not be built from a null
    // pointer.
    return d.get() ? std::string(reinterpret_cast<const char*>(d.get()), d.size()) : "";
  }
  std::vector<unsigned char> pduTypes() const {
    std::vector<unsigned char> types;
    for (const Request& r : agent_->requests) types.push_back(r.pduType);
    return types;
  }

  AgentConnection* agent_;  // owned by the protocol
  std::unique_ptr<SNMPProtocol> protocol_;
};

constexpr unsigned char kNext = SNMPDataPacket::kGetNextRequest;
constexpr unsigned char kGet = SNMPDataPacket::kGetRequest;

TEST_F(SNMPProtocolTest, ThreeObjectTableTakesFourStepsAndGivesItsRowsInOrder) {
  // Read before the walk, because the counter moves on with every message sent.
  const int first = SNMPProtocol::requestID_;
  Data answer;
  EXPECT_EQ(walk(kSupplies, answer), 0);
  EXPECT_EQ(text(answer), kThreeRows);
  EXPECT_TRUE(isSNMPWalkComplete(answer));
  ASSERT_EQ(agent_->requests.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(agent_->requests[i].pduType, kNext);
    EXPECT_EQ(agent_->requests[i].requestID, Bytes{static_cast<unsigned char>(first + i)});
    EXPECT_EQ(agent_->requests[i].community, "varnok");
  }
  EXPECT_EQ(agent_->requests[0].oids, std::vector<std::string>{kSupplies});
  // Each step asks for the OID received last, so the fourth request carries the third row's OID.
  EXPECT_EQ(agent_->requests[3].oids, std::vector<std::string>{kSupplies + ".1.9.1.3"});
  EXPECT_EQ(agent_->opens, 1);
  EXPECT_EQ(agent_->closes, 1);
}

TEST_F(SNMPProtocolTest, RequestNumbersRunOnAcrossCommandsAndProtocols) {
  const int first = SNMPProtocol::requestID_;
  Data answer;
  walk(kSupplies, answer);
  walk(kSupplies, answer);
  agent_ = new AgentConnection();
  agent_->mib = suppliesMib();
  makeProtocol();
  walk(kSupplies, answer);
  // Two walks of four requests each came before, so the new agent's first request has number first
  // + 8; its own four bring the counter to first + 12.
  EXPECT_EQ(agent_->requests[0].requestID, Bytes{static_cast<unsigned char>(first + 8)});
  EXPECT_EQ(SNMPProtocol::requestID_, first + 12);
}

TEST_F(SNMPProtocolTest, RequestIdsAcross127And128StillMatchTheirAnswers) {
  // The walk uses 126 to 129. From 128 on the single byte has its sign bit set and reads as
  // negative when taken as a signed INTEGER, so a comparison of whole numbers would reject the
  // agent's answer.
  SNMPProtocol::requestID_ = 126;
  Data answer;
  EXPECT_EQ(walk(kSupplies, answer), 0);
  EXPECT_EQ(text(answer), kThreeRows);
  ASSERT_EQ(agent_->requests.size(), 4u);
  EXPECT_EQ(agent_->requests[1].requestID, Bytes{0x7F});
  EXPECT_EQ(agent_->requests[2].requestID, Bytes{0x80});
  SNMPProtocol::requestID_ = 255;
  walk(kSupplies, answer);
  // Request 4 carries 255 and request 5 the number 256, of which only the low byte, 0, is sent.
  EXPECT_EQ(agent_->requests[5].requestID, Bytes{0x00});
  EXPECT_EQ(text(answer), kThreeRows);
}

TEST_F(SNMPProtocolTest, SilentDeviceGetsThreeReadsThenOneGetAndNoResponse) {
  // Queues nothing, so each read fails as on a time-out.
  agent_->behaviour = [](int, const Request&, const Bytes&, Reads&) {};
  Data answer;
  EXPECT_EQ(walk(kSupplies, answer), NO_RESPONSE);
  EXPECT_EQ(pduTypes(), (std::vector<unsigned char>{kNext, kGet}));
  EXPECT_EQ(agent_->requests[1].oids, std::vector<std::string>{kSupplies});
  // Three failed reads for the GetNext step and one for the GET, which stops at its first failure.
  EXPECT_EQ(agent_->readCalls, 4);
  EXPECT_EQ(answer.size(), 0);
}

TEST_F(SNMPProtocolTest, AnswerThatComesOnTheThirdReadStillCounts) {
  agent_->behaviour = [](int, const Request&, const Bytes& answer, Reads& reads) {
    // Each step loses two reads and succeeds on the last of its kReadsPerStep = 3; one more
    // failure would end the walk.
    reads.push_back(std::nullopt);
    reads.push_back(std::nullopt);
    reads.push_back(answer);
  };
  Data answer;
  EXPECT_EQ(walk(kSupplies, answer), 0);
  EXPECT_EQ(text(answer), kThreeRows);
  EXPECT_TRUE(isSNMPWalkComplete(answer));
}

// The subtree test goes by whole sub-identifiers: ".43.11.10.1" merely
// starts with the text of ".43.11.1", and an OID holding the base text
// further in is no row of it either. The first such answer ends the walk
// as the end of its table.
TEST_F(SNMPProtocolTest, OidThatOnlyHoldsTheBaseTextEndsTheWalk) {
  // In the first two the base text is followed by '0' and not by '.', so underBase refuses them;
  // the third already differs at ".43.12", and the base text further in does not count.
  const std::string outside[] = {".1.3.6.1.2.1.43.11.10.1", ".1.3.6.1.2.1.43.11.1000.5",
                                 ".1.3.6.1.2.1.43.12.1.3.6.1.2.1.43.11.1.1"};
  for (const std::string& oid : outside) {
    agent_ = new AgentConnection();
    agent_->mib = {{kSupplies + ".1.9.1.1", integer({0x50})},
                   {oid, integer({0x07})},
                   {".1.3.6.1.2.1.43.13.1.1.4.1.1", octets("black")}};
    makeProtocol();
    Data answer;
    EXPECT_EQ(walk(kSupplies, answer), 0) << oid;
    EXPECT_EQ(text(answer), makeSNMPWalkRow(kSupplies + ".1.9.1.1", "80")) << oid;
    EXPECT_TRUE(isSNMPWalkComplete(answer)) << oid;
    // The second answer ends the walk, so the object behind it is never asked for and no fallback
    // GET is sent.
    EXPECT_EQ(agent_->requests.size(), 2u) << oid;
  }
}

TEST_F(SNMPProtocolTest, ErrorOnTheFirstAnswerFallsBackToOneGet) {
  // A value at the base OID itself, which the fallback GET can fetch.
  agent_->mib[kSupplies] = octets("table value");
  agent_->behaviour = [](int, const Request& request, const Bytes& answer, Reads& reads) {
    if (request.pduType == kNext)
      reads.push_back(getResponse({varbind(request.oids[0], {0x05, 0x00})}, request.requestID, 2));
    else
      reads.push_back(answer);
  };
  Data answer;
  EXPECT_EQ(walk(kSupplies, answer), 0);
  EXPECT_EQ(pduTypes(), (std::vector<unsigned char>{kNext, kGet}));
  EXPECT_EQ(text(answer), makeSNMPWalkRow(kSupplies, "table value"));
  EXPECT_TRUE(isSNMPWalkComplete(answer));
}

TEST_F(SNMPProtocolTest, FallbackGetAnsweredWithAnExceptionGivesNoResponse) {
  agent_->behaviour = [](int, const Request& request, const Bytes& answer, Reads& reads) {
    // GetNext stays unanswered. The GET does get a message, but the mib has nothing at the base
    // itself, so it holds no value to make a row of.
    if (request.pduType == kGet) reads.push_back(answer);  // noSuchObject
  };
  Data answer;
  EXPECT_EQ(walk(kSupplies, answer), NO_RESPONSE);
  EXPECT_EQ(pduTypes(), (std::vector<unsigned char>{kNext, kGet}));
}

TEST_F(SNMPProtocolTest, TableOutsideTheSubtreeFromTheStartGivesNoResponse) {
  Data answer;
  // The next object after this base lies under ".43.12", so the walk ends with no rows, and the
  // GET then finds nothing at the base either.
  EXPECT_EQ(walk(".1.3.6.1.2.1.43.11.2", answer), NO_RESPONSE);
  EXPECT_EQ(pduTypes(), (std::vector<unsigned char>{kNext, kGet}));
}

// How the walk ends after the first two rows, for each kind of answer to
// the third step.
struct EndCase {
  const char* what;
  // Queues the reads for the third request; queuing none makes it a time-out.
  std::function<void(const Request&, Reads&)> third;
  // Whether the rows before the third answer count as the whole table.
  bool complete;
};

TEST_F(SNMPProtocolTest, WalkEndsAfterTwoRowsAsTheThirdAnswerSays) {
  const EndCase cases[] = {
      {"time-out", [](const Request&, Reads&) {}, false},
      {"endOfMibView",
       [](const Request& r, Reads& reads) {
         reads.push_back(getResponse({varbind(r.oids[0], exception(0x82))}, r.requestID));
       },
       true},
      {"noSuchName, the end for an SNMPv1 agent",
       [](const Request& r, Reads& reads) {
         reads.push_back(getResponse({varbind(r.oids[0], {0x05, 0x00})}, r.requestID, 2));
       },
       true},
      {"genErr",
       [](const Request& r, Reads& reads) {
         // Differs from the case above only in the status: 2 is taken as the end of the table, any
         // other error as a broken walk.
         reads.push_back(getResponse({varbind(r.oids[0], {0x05, 0x00})}, r.requestID, 5));
       },
       false},
      {"the OID asked for again",
       [](const Request& r, Reads& reads) {
         // The third request asks for ".1.9.1.2" and gets it back. An OID has to be greater than
         // the one asked for, or a device could keep the walk going round in a loop.
         reads.push_back(getResponse({varbind(r.oids[0], integer({0x01}))}, r.requestID));
       },
       false},
      {"an OID before the one asked for",
       [](const Request& r, Reads& reads) {
         reads.push_back(
             getResponse({varbind(kSupplies + ".1.9.1.1", integer({0x01}))}, r.requestID));
       },
       false},
      // No object of a type that is read: the end of what this walk reads,
      // with the rows before it kept.
      {"an empty varbind list",
       [](const Request& r, Reads& reads) { reads.push_back(getResponse({}, r.requestID)); }, true},
      {"a value of a type that is not read (Gauge32)",
       [](const Request& r, Reads& reads) {
         // The OID is a proper next row under the base, so it is the type alone that ends the
         // walk.
         reads.push_back(
             getResponse({varbind(kSupplies + ".1.9.1.3", element(0x42, {0x01}))}, r.requestID));
       },
       true},
      {"a TimeTicks value",
       [](const Request& r, Reads& reads) {
         reads.push_back(getResponse({varbind(kSupplies + ".1.9.1.3", element(0x43, {0x01, 0x02}))},
                                     r.requestID));
       },
       true},
  };
  for (const EndCase& c : cases) {
    agent_ = new AgentConnection();
    agent_->mib = suppliesMib();
    // Holds c by reference, so the agent must not be asked again once the cases are gone.
    agent_->behaviour = [&c](int number, const Request& r, const Bytes& answer, Reads& reads) {
      // Requests are numbered from 0: the first two are answered from the mib, the third by the
      // case.
      if (number < 2)
        reads.push_back(answer);
      else
        c.third(r, reads);
    };
    makeProtocol();
    Data answer;
    EXPECT_EQ(walk(kSupplies, answer), 0) << c.what;
    EXPECT_EQ(text(answer), makeSNMPWalkRow(kSupplies + ".1.9.1.1", "80") +
                                makeSNMPWalkRow(kSupplies + ".1.9.1.2", "40"))
        << c.what;
    EXPECT_EQ(isSNMPWalkComplete(answer), c.complete) << c.what;
    // No fourth request: the fallback GET is only for walks that stored no row.
    EXPECT_EQ(agent_->requests.size(), 3u) << c.what;
  }
}

TEST_F(SNMPProtocolTest, AnswersToOtherRequestsAndGarbageArePassedOver) {
  // Each step first sees the late answer of the step before, a datagram
  // that is no SNMP, then its own answer.
  Bytes previous;
  agent_->behaviour = [&previous](int, const Request&, const Bytes& answer, Reads& reads) {
    // The late answer decodes well but carries the number of the step before, so it is told apart
    // by its number alone.
    if (!previous.empty()) reads.push_back(previous);
    // Does not decode. At most two datagrams are ignored per step, far below the bound of 16, and
    // neither uses up one of the three reads.
    reads.push_back(Bytes{0x30, 0x03, 0x02, 0x01});
    reads.push_back(answer);
    previous = answer;
  };
  Data answer;
  EXPECT_EQ(walk(kSupplies, answer), 0);
  EXPECT_EQ(text(answer), kThreeRows);
  EXPECT_TRUE(isSNMPWalkComplete(answer));
  EXPECT_EQ(agent_->requests.size(), 4u);
}

TEST_F(SNMPProtocolTest, FloodOfStrayAnswersEndsTheStep) {
  agent_->behaviour = [](int number, const Request& r, const Bytes& answer, Reads& reads) {
    if (number == 0) {
      reads.push_back(answer);
      return;
    }
    // A well-formed row under the base whose request number is one too high, so that only the
    // number check keeps it out.
    Bytes stray = getResponse({varbind(kSupplies + ".1.9.1.9", integer({0x01}))},
                              {static_cast<unsigned char>(r.requestID[0] + 1)});
    // More than kMaxIgnoredPerStep, so the bound stops the reading and not an empty queue.
    for (int i = 0; i < 100; ++i) reads.push_back(stray);
  };
  Data answer;
  EXPECT_EQ(walk(kSupplies, answer), 0);
  EXPECT_EQ(text(answer), makeSNMPWalkRow(kSupplies + ".1.9.1.1", "80"));
  EXPECT_FALSE(isSNMPWalkComplete(answer));
  // One read for the first step, then 16 ignored ones: 17 in all.
  EXPECT_EQ(agent_->readCalls, 1 + SNMPProtocol::kMaxIgnoredPerStep);
}

TEST_F(SNMPProtocolTest, EndlessTableStopsAtTheStepBoundAsIncomplete) {
  // Always one more object: base.1.(n+1) after base.1.n.
  agent_->behaviour = [](int number, const Request& r, const Bytes&, Reads& reads) {
    // The OIDs grow by one per request (.1.1, .1.2 and so on), so neither the order check nor the
    // subtree test stops the walk before the bound does.
    reads.push_back(getResponse(
        {varbind(kSupplies + ".1." + std::to_string(number + 1), integer({0x01}))}, r.requestID));
  };
  Data answer;
  EXPECT_EQ(walk(kSupplies, answer), 0);
  EXPECT_FALSE(isSNMPWalkComplete(answer));
  EXPECT_EQ(agent_->requests.size(), static_cast<size_t>(SNMPProtocol::kMaxWalkSteps));
}

TEST_F(SNMPProtocolTest, WalkBeyondTheAnswerSizeStopsAsIncomplete) {
  const std::string big(300, 'x');
  agent_->behaviour = [&big](int number, const Request& r, const Bytes&, Reads& reads) {
    reads.push_back(getResponse(
        {varbind(kSupplies + ".1." + std::to_string(number + 1), octets(big))}, r.requestID));
  };
  Data answer;
  EXPECT_EQ(walk(kSupplies, answer), 0);
  EXPECT_FALSE(isSNMPWalkComplete(answer));
  EXPECT_LE(answer.size(), SNMPResp::kMaxAnswerBytes);
  // A row takes under 330 bytes: 300 of value, 20 of base, then the suffix, '=' and line end. The
  // row that would pass the limit is dropped whole, so the answer falls short of it by less than
  // one row.
  EXPECT_GT(answer.size(), SNMPResp::kMaxAnswerBytes - 400);
  EXPECT_LT(agent_->requests.size(), 300u);
}

TEST_F(SNMPProtocolTest, ValueWithLineBreaksStaysOneRow) {
  // Kept as it is, the line break would make the rest of the value look like a row of its own in
  // the text.
  agent_->mib = {{kSupplies + ".1.6.1.1", octets("Toner\nPPD: DefaultOptDuplex=True")}};
  Data answer;
  EXPECT_EQ(walk(kSupplies, answer), 0);
  EXPECT_EQ(text(answer), kSupplies + ".1.6.1.1=TonerPPD: DefaultOptDuplex=True\n");
}

TEST_F(SNMPProtocolTest, GetListStoresEveryAnswerToItsRequestRaw) {
  Bytes answer1, answer2;
  agent_->mib[".1.3.6.1.2.1.43.8.2.1.13.1.1"] = octets("Tray 2");
  agent_->behaviour = [&](int, const Request& r, const Bytes& answer, Reads& reads) {
    answer1 = answer;
    // A second answer with the same request number, for an OID that was not asked for: storing
    // goes by the number, not by the OIDs.
    answer2 = getResponse({varbind(".1.3.6.1.2.1.43.9.2.1.7.1.1", octets("Bin 1"))}, r.requestID);
    reads.push_back(answer1);
    reads.push_back(getResponse({}, {0x55}));  // another request's
    reads.push_back(answer2);
  };
  Data command(".1.3.6.1.2.1.43.8.2.1.13.1.1\n.1.3.6.1.2.1.43.13.4.1.10.1.1\n");
  command.setCommandDataType(SNMP_GET_LIST);
  Data answer;
  EXPECT_EQ(protocol_->doRequest(&command, answer), 0);
  // A GET passes on the undecoded messages in order of arrival, not row text, and without the
  // foreign one between them.
  EXPECT_EQ(bytesOf(answer), join({answer1, answer2}));
  ASSERT_EQ(agent_->requests.size(), 1u);
  EXPECT_EQ(agent_->requests[0].pduType, kGet);
  EXPECT_EQ(agent_->requests[0].oids.size(), 2u);
  // Three datagrams and the failed read that tells getList there is nothing more.
  EXPECT_EQ(agent_->readCalls, 4);
}

TEST_F(SNMPProtocolTest, GetWithoutAnAnswerCannotBeJoined) {
  agent_->behaviour = [](int, const Request&, const Bytes&, Reads&) {};
  Data command(".1.3.6.1.2.1.43.8.2.1.13.1.1\n");
  command.setCommandDataType(SNMP_GET_LIST);
  Data answer;
  // snmpGet counts as successful once the request is out, so the failure shows only when there is
  // nothing to join: -1, where a silent walk gives NO_RESPONSE.
  EXPECT_EQ(protocol_->doRequest(&command, answer), -1);
}

TEST_F(SNMPProtocolTest, MissingPartsOpenFailureAndSendFailure) {
  Data answer;
  EXPECT_EQ(protocol_->doRequest(nullptr, answer), -1);
  SNMPProtocol bare(new AgentConnection());
  Data command(kSupplies);
  command.setCommandDataType(SNMP_WALK);
  EXPECT_EQ(bare.doRequest(&command, answer), -1);  // no response builder

  agent_->openResult = 10;
  // doOpen's own code is passed through, and a link that did not open is not closed either.
  EXPECT_EQ(walk(kSupplies, answer), 10);
  EXPECT_TRUE(agent_->requests.empty());
  EXPECT_EQ(agent_->closes, 0);

  agent_->openResult = 0;
  agent_->failWrites = true;
  EXPECT_EQ(walk(kSupplies, answer), NO_RESPONSE);
  // Neither the GetNext nor the fallback GET could be sent, so nothing is read, yet the opened
  // link is still closed.
  EXPECT_EQ(agent_->readCalls, 0);
  EXPECT_EQ(agent_->closes, 1);
}

TEST_F(SNMPProtocolTest, ParseResponseTakesTheSmallestOidTextUnderTheBase) {
  Data message = dataOf(getResponse({varbind(kSupplies + ".1.9.1.2", integer({0x28})),
                                     varbind(kSupplies + ".1.9.1.10", integer({0x0A}))}));
  std::string oid;
  Data row;
  EXPECT_TRUE(protocol_->parseResponse(&message, kSupplies, oid, row));
  // The smallest OID is picked as text: ".10" comes before ".2" because '1' sorts before '2',
  // although 10 is the larger number.
  EXPECT_EQ(oid, kSupplies + ".1.9.1.10");
  EXPECT_EQ(text(row), kSupplies + ".1.9.1.10=10\n");
  EXPECT_FALSE(protocol_->parseResponse(&message, ".1.3.6.1.2.1.43.12", oid, row));
  EXPECT_FALSE(protocol_->parseResponse(&message, "", oid, row));
  // The same kind of message with error status 5: it is refused for the status even though it
  // holds a value under the base.
  Data failed = dataOf(getResponse({varbind(kSupplies + ".1.9.1.2", integer({0x28}))}, {1}, 5));
  EXPECT_FALSE(protocol_->parseResponse(&failed, kSupplies, oid, row));
  Data empty;
  EXPECT_FALSE(protocol_->parseResponse(&empty, kSupplies, oid, row));
}

TEST_F(SNMPProtocolTest, CommunityComesFromTheSettingAndNeverShowsInTheTrace) {
  testsupport::writeFile(dir_.file("devquery.conf"), "Community Qx7-privat\n");
  // A new agent and protocol are needed, since the one from SetUp read its community before the
  // file was written.
  agent_ = new AgentConnection();
  agent_->mib = suppliesMib();
  agent_->behaviour = [](int, const Request& r, const Bytes& answer, Reads& reads) {
    // Only the GET path dumps packets, so GetNext is left unanswered to force the fallback.
    if (r.pduType == kGet) reads.push_back(answer);
  };
  startTracing();
  makeProtocol();
  Data answer;
  walk(".1.3.6.1.2.1.43.11.1.1.9.1.1", answer);  // no GetNext answer: the GET is dumped
  ASSERT_FALSE(agent_->requests.empty());
  EXPECT_EQ(agent_->requests[0].community, "Qx7-privat");
  std::string log = logText();
  EXPECT_NE(log.find("SNMP Walk Base MIB .1.3.6.1.2.1.43.11.1.1.9.1.1"), std::string::npos);
  // This and the next check prove that both dumps were written; without them the community could
  // be absent simply because nothing was dumped.
  EXPECT_NE(log.find("SNMP Packet buffer"), std::string::npos) << log;
  EXPECT_NE(log.find("Received buffer"), std::string::npos) << log;
  EXPECT_EQ(log.find("Qx7-privat"), std::string::npos);
  // "Qx7" in the dump's hex form.
  EXPECT_EQ(log.find("0x51,0x78,0x37"), std::string::npos) << log;
}

}  // namespace
