// The NPA request packets and the supplies request's language retry.
#include <gtest/gtest.h>

#include <cstdlib>

#include "FakeParser.h"
#include "NPATestAnswers.h"
#include "Protocol.h"
#include "RDCCmd.h"
#include "RDCSupply.h"
#include "ROCCmd.h"
#include "ScriptedConnection.h"

using namespace npatest;

namespace {

// Compares freshly built NPA requests byte for byte with a table, then checks how the supplies
// request reacts when its language is refused. In the first half, each row's factory makes a
// command whose request, header sizes, echo index and ID must match the row. In the second half,
// Execute runs against a protocol that replays scripted results and records each request, while a
// fake parser shows whether an answer got as far as parsing.
struct RequestCase {
  const char* name;
  // A captureless lambda converts to this pointer, so the command is built inside the test body
  // and not while the table is being registered.
  DevCommand* (*make)();
  CommandID id;
  std::string bytes;
  // Index into the request bytes: 4 selects E0 in the Rdc and Supply rows, 0 selects the start
  // byte A5 in the Roc row.
  int echoIndex;
};

void PrintTo(const RequestCase& c, std::ostream* os) {
  *os << c.name;
}

class NPARequestBytes : public ::testing::TestWithParam<RequestCase> {};

TEST_P(NPARequestBytes, PacketHeaderAndEchoIndex) {
  const RequestCase& c = GetParam();
  std::unique_ptr<DevCommand> command(c.make());
  Data* data = command->getCommand(0);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(toString(*data), c.bytes);
  EXPECT_EQ(data->getHeaderSize(), 5);
  EXPECT_EQ(command->getRespHeaderSize(), 5);
  EXPECT_EQ(data->getErrorCheckingByte(), c.echoIndex);
  EXPECT_EQ(command->getCommandID(), c.id);
  EXPECT_EQ(command->getResponse(), nullptr);
}

// Bytes 1 and 2 hold the count of bytes after them, high byte first: Rdc has 10 bytes, so 7;
// Supply has 11, so 8.
INSTANTIATE_TEST_SUITE_P(
    Requests, NPARequestBytes,
    ::testing::Values(
        RequestCase{"Rdc", [] { return static_cast<DevCommand*>(new RDCCmd()); }, RDC_COMMAND,
                    bytes({0xA5, 0x00, 0x07, 0x50, 0xE0, 0x21, 0x01, 0x00, 0x00, 0x00}), 4},
        RequestCase{"Roc", [] { return static_cast<DevCommand*>(new ROCCmd(AUTO_CONFIGURE)); },
                    ROC_COMMAND, bytes({0xA5, 0x00, 0x03, 0x50, 0x01, 0x04}), 0},
        RequestCase{"Supply", [] { return static_cast<DevCommand*>(new RDCSupply()); },
                    SUPPLY_COMMAND,
                    bytes({0xA5, 0x00, 0x08, 0x50, 0xE0, 0x21, 0x01, 0x00, 0x00, 0x01, 0x08}), 4}),
    CaseName());

// Answers each request with the next scripted result and keeps the bytes
// of every request it saw.
class ScriptedProtocol : public Protocol {
 public:
  explicit ScriptedProtocol(std::vector<int> results)
      : Protocol(new ScriptedConnection()), results_(std::move(results)) {}
  int doRequest(Data* request, Data& answer) override {
    seen.push_back(toString(*request));
    // An exhausted script reads as a silent device, so a request beyond the scripted ones cannot
    // succeed by accident.
    int result = results_.empty() ? NO_RESPONSE : results_.front();
    if (!results_.empty()) results_.erase(results_.begin());
    if (result == 0) answer.assign(reinterpret_cast<const unsigned char*>("ans"), 3);
    return result;
  }
  std::vector<std::string> seen;

 private:
  std::vector<int> results_;
};

class RDCSupplyExecute : public ::testing::Test {
 protected:
  void SetUp() override { setenv("APPLE_LANG", "it_IT", 1); }
  void TearDown() override { unsetenv("APPLE_LANG"); }
  // The language is byte 8 of the packet; with 0 the result equals the Supply row above.
  static std::string withLanguage(int id) {
    return bytes({0xA5, 0x00, 0x08, 0x50, 0xE0, 0x21, 0x01, 0x00, id, 0x01, 0x08});
  }
  FakeParser parser;
};

TEST_F(RDCSupplyExecute, AsksInTheLocaleLanguage) {
  ScriptedProtocol protocol({0});
  RDCSupply command;
  EXPECT_EQ(command.Execute(&protocol, &parser), 0);
  EXPECT_EQ(protocol.seen, std::vector<std::string>{withLanguage(5)});
  EXPECT_EQ(parser.parseCalls, 1);
  EXPECT_EQ(parser.lastParsed, SUPPLY_COMMAND);
}

// Either failure code must lead to exactly one retry, with language 0 in place of 5. Protocol and
// command are new for each code, so the recorded requests start empty.
TEST_F(RDCSupplyExecute, RefusedLanguageIsAskedAgainInTheDefault) {
  for (int first : {COMMAND_FAILED, -1}) {
    ScriptedProtocol protocol({first, 0});
    RDCSupply command;
    EXPECT_EQ(command.Execute(&protocol, &parser), 0);
    EXPECT_EQ(protocol.seen, (std::vector<std::string>{withLanguage(5), withLanguage(0)}));
  }
}

// Unlike a refusal, no response ends the exchange after one request, and the parser is not called.
TEST_F(RDCSupplyExecute, SilentDeviceIsNotAskedAgain) {
  ScriptedProtocol protocol({NO_RESPONSE});
  RDCSupply command;
  EXPECT_EQ(command.Execute(&protocol, &parser), NO_RESPONSE);
  EXPECT_EQ(protocol.seen.size(), 1u);
  EXPECT_EQ(parser.parseCalls, 0);
}

TEST_F(RDCSupplyExecute, SecondFailureIsReturnedWithoutParsing) {
  ScriptedProtocol protocol({COMMAND_FAILED, COMMAND_FAILED});
  RDCSupply command;
  EXPECT_EQ(command.Execute(&protocol, &parser), COMMAND_FAILED);
  EXPECT_EQ(protocol.seen.size(), 2u);
  EXPECT_EQ(parser.parseCalls, 0);
}

// The script would let a request succeed, so the empty record shows that the null parser is
// noticed before anything is sent.
TEST_F(RDCSupplyExecute, NullArgumentsAreRejected) {
  ScriptedProtocol protocol({0});
  RDCSupply command;
  EXPECT_EQ(command.Execute(nullptr, &parser), -1);
  EXPECT_EQ(command.Execute(&protocol, nullptr), -1);
  EXPECT_TRUE(protocol.seen.empty());
}

}  // namespace
