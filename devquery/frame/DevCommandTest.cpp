// A command's exchange through a protocol, and what protocols own.
#include <gtest/gtest.h>

#include "Connection.h"
#include "DevCommand.h"
#include "FakeParser.h"
#include "Protocol.h"

namespace {

// Drives DevCommand::Execute with a scripted protocol and a fake parser, and checks who deletes
// the objects a Protocol is given. The fake protocol records the request pointer and returns a
// preset result, so a test can tell whether a request was sent. The fake connection and builder
// write their names to a shared event list on destruction, which makes the order of deletion
// visible.
class FakeConnection : public Connection {
 public:
  explicit FakeConnection(std::vector<std::string>* events = nullptr) : events_(events) {}
  ~FakeConnection() override {
    if (events_) events_->push_back("connection");
  }
  int doOpen() override { return 0; }
  int doClose() override { return 0; }
  int doWrite(Data*) override { return 0; }
  int doRead(Data&) override { return NO_RESPONSE; }

 private:
  std::vector<std::string>* events_;
};

class FakeResponse : public Response {
 public:
  explicit FakeResponse(std::vector<std::string>* events) : events_(events) {}
  ~FakeResponse() override { events_->push_back("builder"); }
  int repackResponse(Data&, unsigned int) override { return 0; }

 private:
  std::vector<std::string>* events_;
};

// Answers every request with a fixed result and, on success, fixed bytes.
class FakeProtocol : public Protocol {
 public:
  // The default argument allocates a new connection for each construction, because the Protocol
  // base deletes the one it receives.
  FakeProtocol(int result, Connection* link = new FakeConnection())
      : Protocol(link), result_(result) {}
  int doRequest(Data* request, Data& answer) override {
    seenRequest = request;
    // A failing result leaves the answer untouched, so the command's response stays at size 0.
    if (result_ == 0) answer.assign(reinterpret_cast<const unsigned char*>("ok"), 2);
    return result_;
  }
  Data* seenRequest = nullptr;

 private:
  int result_;
};

class RequestCommand : public DevCommand {
 public:
  // Fills the protected request that the base class leaves null, and gives the same header length
  // of 5 to the command and its Data.
  RequestCommand() : DevCommand(RDC_COMMAND) {
    command.reset(new Data(std::string("req")));
    respHeaderSize = 5;
    command->setHeaderSize(respHeaderSize);
  }
};

TEST(DevCommand, SuccessfulExchangeGoesToTheParserUnderItsCommandID) {
  RequestCommand cmd;
  FakeProtocol protocol(0);
  FakeParser parser;
  EXPECT_EQ(cmd.Execute(&protocol, &parser), 0);
  // The protocol must see the command's own Data, not a copy of it.
  EXPECT_EQ(protocol.seenRequest, cmd.getCommand(0));
  EXPECT_EQ(parser.parseCalls, 1);
  EXPECT_EQ(parser.lastParsed, RDC_COMMAND);
  ASSERT_NE(cmd.getResponse(), nullptr);
  EXPECT_EQ(cmd.getResponse()->size(), 2);
  EXPECT_EQ(cmd.getRespHeaderSize(), 5);
}

TEST(DevCommand, FailedExchangeIsReturnedAndTheParserIsNotCalled) {
  for (int failure : {COMMAND_FAILED, NO_RESPONSE, -1}) {
    RequestCommand cmd;
    FakeProtocol protocol(failure);
    FakeParser parser;
    EXPECT_EQ(cmd.Execute(&protocol, &parser), failure);
    EXPECT_EQ(parser.parseCalls, 0);
    ASSERT_NE(cmd.getResponse(), nullptr) << "the command owns its answer even when it failed";
    EXPECT_EQ(cmd.getResponse()->size(), 0);
  }
}

TEST(DevCommand, MissingProtocolOrParserSendsNothing) {
  RequestCommand cmd;
  FakeProtocol protocol(0);
  FakeParser parser;
  EXPECT_EQ(cmd.Execute(nullptr, &parser), -1);
  EXPECT_EQ(cmd.Execute(&protocol, nullptr), -1);
  // A null parser is refused before the exchange, so even the valid protocol saw no request.
  EXPECT_EQ(protocol.seenRequest, nullptr);
  // The arguments are checked before the response is allocated, hence null and not an empty Data.
  EXPECT_EQ(cmd.getResponse(), nullptr);
}

TEST(DevCommand, BaseHasNoRequestBytes) {
  DevCommand cmd(SUPPLY_COMMAND);
  EXPECT_EQ(cmd.getCommand(7), nullptr);
  EXPECT_EQ(cmd.getCommandID(), SUPPLY_COMMAND);
  EXPECT_EQ(cmd.getRespHeaderSize(), 0);
}

TEST(Connection, NewConnectionWaitsFiveSeconds) {
  FakeConnection c;
  EXPECT_DOUBLE_EQ(c.getTimeoutVal(), 5.0);
  EXPECT_EQ(c.getProtocol(), nullptr);
}

TEST(Protocol, DeletesItsConnectionAndThenItsBuilder) {
  // Declared outside the block because the destructors still write to it when the protocol goes.
  std::vector<std::string> events;
  {
    FakeProtocol p(0, new FakeConnection(&events));
    p.assignResponseBuilder(new FakeResponse(&events));
    EXPECT_EQ(p.getProtocolPort(), 0);
    EXPECT_EQ(p.acceptResponse(nullptr), 0);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"connection", "builder"}));
}

}  // namespace
