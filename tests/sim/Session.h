// One run of the simulated printer: which answer each request gets, and the
// record of what the program under test sent (requests, mismatches, the
// bytes after its last request).
#pragma once
#include <string>
#include <vector>

#include "sim/Description.h"
#include "sim/RequestStream.h"

namespace npasim {

struct SessionLog {
  std::vector<Segment> segments;      // the request stream as it was cut, in order
  std::vector<std::string> requests;  // every request, in order, without mode packets
  std::string trailer;                // bytes that followed the last request (end of job)
  std::vector<std::string> mismatches;
  std::vector<std::string> notes;  // worth showing, but not a fault
};

class Session {
 public:
  // modePackets: every request must follow the mode packet (the USB link).
  Session(const Description& description, bool modePackets);

  // One piece of the request stream; the answer to send, or null.
  const Answer* onSegment(Segment segment);
  // One request that came without framing around it (a datagram).
  const Answer* onRequest(const std::string& request);
  // End of input: answers left over in strict order, the trailer.
  void finish();

  const SessionLog& log() const { return log_; }
  SessionLog& log() { return log_; }

 private:
  const Answer* answerFor(const std::string& request, int& index);
  std::string describe(size_t index) const;

  const Description& description_;
  bool modePackets_;
  std::vector<bool> used_;
  size_t nextStrict_ = 0;
  bool afterMode_ = false;
  SessionLog log_;
};

// "rdc", "supplies lang 5", "request A5 ..." and the line of the answer.
std::string describeAnswer(const Answer& answer);

}  // namespace npasim
