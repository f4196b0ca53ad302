// Report lines of a simulated printer's run.
#include "sim/Report.h"

#include "sim/Bytes.h"
#include "sim/Requests.h"

namespace npasim {

// Builds the report in one pass over the log: a line for each request segment, then the trailer,
// the mismatches and the notes. Mode packets and stray bytes get no line and no number.
std::string formatReport(const Description& d, const SessionLog& log, const std::string& prefix) {
  std::string out;
  size_t n = 0;
  for (const Segment& s : log.segments) {
    if (s.kind != Segment::Kind::Request) continue;
    out += prefix + "request " + std::to_string(++n) + ": " + requestName(s.bytes) + ": " +
           toHex(s.bytes) + " -> ";
    if (s.answer < 0) {
      out += "no answer\n";
      continue;
    }
    // The log holds only an index into the answers, so d must be the description the session ran
    // with. A negative index was dealt with above.
    const Answer& a = d.answers[static_cast<size_t>(s.answer)];
    out += "answer " + describeAnswer(a) + ", " + std::to_string(a.chunks.size()) + " piece(s)" +
           (a.body == Answer::Body::Silent ? ", silent" : "") + "\n";
  }
  if (!log.trailer.empty()) out += prefix + "after the last request: " + toHex(log.trailer) + "\n";
  for (const std::string& m : log.mismatches) out += prefix + "mismatch: " + m + "\n";
  for (const std::string& m : log.notes) out += prefix + "note: " + m + "\n";
  return out;
}

}  // namespace npasim
