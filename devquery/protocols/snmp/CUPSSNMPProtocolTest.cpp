// The side-channel exchange: objects handed back during the write are
// joined; a request without any is NO_RESPONSE.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CUPSSNMPProtocol.h"
#include "Data.h"
#include "SNMPResp.h"

namespace {

// Stands in for the backend: hands back its rows while the OID is written.
class CallingBackConnection : public Connection {
 public:
  std::vector<std::string> rows;
  std::vector<std::string> written;
  int opens = 0, closes = 0;
  int doOpen() override {
    ++opens;
    return 0;
  }
  int doClose() override {
    ++closes;
    return 0;
  }
  int doRead(Data&) override { return 0; }
  int doWrite(Data* request) override {
    written.emplace_back(reinterpret_cast<const char*>(request->get()), request->size());
    for (const std::string& row : rows) {
      Data answer(row);
      protocol->acceptResponse(&answer);
    }
    return 0;
  }
};

std::string text(const Data& d) {
  return d.get() ? std::string(reinterpret_cast<const char*>(d.get()), d.size()) : "";
}

TEST(CUPSSNMPProtocol, JoinsWhatTheBackendHandsBackPerRequest) {
  auto* link = new CallingBackConnection();
  CUPSSNMPProtocol protocol(link);
  link->setProtocol(&protocol);
  protocol.assignResponseBuilder(new SNMPResp());
  EXPECT_EQ(protocol.getProtocolType(), CUPS_SNMP_PROTOCOL);

  link->rows = {".1.3.6.1.2.1.43.11.1.1.9.1.1=80\n", ".1.3.6.1.2.1.43.11.1.1.9.1.2=40\n"};
  Data command(".1.3.6.1.2.1.43.11.1");
  Data answer;
  EXPECT_EQ(protocol.doRequest(&command, answer), 0);
  EXPECT_EQ(text(answer), link->rows[0] + link->rows[1]);
  EXPECT_EQ(link->written, std::vector<std::string>{".1.3.6.1.2.1.43.11.1"});

  // The second request counts its answers from 0 again.
  link->rows = {".1.3.6.1.2.1.43.5.1.1.2.1=1\n"};
  Data second;
  EXPECT_EQ(protocol.doRequest(&command, second), 0);
  EXPECT_EQ(text(second), link->rows[0]);

  link->rows.clear();
  Data none;
  EXPECT_EQ(protocol.doRequest(&command, none), NO_RESPONSE);
  EXPECT_EQ(link->opens, 3);
  EXPECT_EQ(link->closes, 3);
  EXPECT_EQ(protocol.doRequest(nullptr, none), -1);
}

}  // namespace
