// A Connection for protocol tests: each read hands out the next scripted
// piece (or fails), and every write is recorded.
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "Connection.h"
#include "Data.h"
#include "DevQueryTypes.h"

namespace npatest {

class ScriptedConnection : public Connection {
 public:
  // A read of these bytes; std::nullopt is a read that times out.
  std::deque<std::optional<std::string>> reads;
  std::vector<std::string> writes;
  int openResult = 0;
  int failWriteNumber = -1;  // the write (counted from 0) that fails
  int opens = 0, closes = 0, readCalls = 0;
  // Answers every read beyond the script with these bytes (endless device).
  std::optional<std::string> endless;

  int doOpen() override {
    ++opens;
    return openResult;
  }
  int doClose() override {
    ++closes;
    return 0;
  }
  int doWrite(Data* data) override {
    int number = static_cast<int>(writes.size());
    writes.emplace_back(reinterpret_cast<const char*>(data->get()), data->size());
    return number == failWriteNumber ? -1 : 0;
  }
  int doRead(Data& data) override {
    ++readCalls;
    std::optional<std::string> next = endless;
    if (!reads.empty()) {
      next = reads.front();
      reads.pop_front();
    }
    if (!next) return NO_RESPONSE;
    // An empty piece is a read that succeeds with no bytes.
    data.assign(reinterpret_cast<const unsigned char*>(next->data()),
                static_cast<int>(next->size()));
    return 0;
  }
};

}  // namespace npatest
