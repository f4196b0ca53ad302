// Matching requests to answers.
#include "sim/Session.h"

#include "sim/Bytes.h"
#include "sim/Requests.h"

namespace npasim {

namespace {
// Classifies each segment of the child's output, picks an answer for each request and logs both.
// onSegment is the way in for framed output and tracks whether a mode packet came just before;
// onRequest takes a bare request and skips that check. Both use answerFor, which marks answers as
// used, or moves nextStrict_ on when the description is strict. finish() belongs after the last
// segment, since it derives the trailer and the answers never asked for.
constexpr unsigned char kRequestFlags = 0x50;
constexpr unsigned char kModeFlags = 0x80;
constexpr unsigned char kModeCode = 0xA4;

// The flags byte follows the start byte and the two length bytes.
bool looksLike(const std::string& packet, unsigned char flags) {
  return packet.size() > 3 && static_cast<unsigned char>(packet[3]) == flags;
}
}  // namespace

std::string describeAnswer(const Answer& a) {
  std::string what;
  switch (a.kind) {
    case RequestKind::Rdc:
      what = "rdc";
      break;
    case RequestKind::Roc:
      what = "roc";
      break;
    case RequestKind::Supplies:
      what = a.lang < 0 ? "supplies (any language)" : "supplies lang " + std::to_string(a.lang);
      break;
    case RequestKind::Bytes:
      what = "request " + toHex(a.requestBytes);
      break;
  }
  return what + " (line " + std::to_string(a.line) + ")";
}

Session::Session(const Description& d, bool modePackets)
    : description_(d), modePackets_(modePackets), used_(d.answers.size(), false) {}

std::string Session::describe(size_t index) const {
  return describeAnswer(description_.answers[index]);
}

// Must run before the request is added to log_.requests, because the number in its messages is
// that list's size plus one. index stays -1 when nothing matches.
const Answer* Session::answerFor(const std::string& request, int& index) {
  const auto& answers = description_.answers;
  const std::string seen = "request " + std::to_string(log_.requests.size() + 1) + " (" +
                           requestName(request) + ": " + toHex(request) + ")";
  index = -1;
  if (description_.strictOrder) {
    if (nextStrict_ >= answers.size()) {
      log_.mismatches.push_back(seen + ": no answer is left in the description");
      return nullptr;
    }
    const Answer& a = answers[nextStrict_];
    // On a mismatch nextStrict_ stays put, so the next request is held against the same answer.
    if (!requestMatches(a.kind, a.lang, a.requestBytes, request)) {
      log_.mismatches.push_back(seen + ": expected " + describe(nextStrict_));
      return nullptr;
    }
    index = static_cast<int>(nextStrict_);
    used_[nextStrict_++] = true;
    return &a;
  }
  // Without strict order the first unused match wins, and once all are used the last match is
  // repeated with a note. With two rdc answers, a third rdc request gets the second one again.
  int last = -1;
  for (size_t i = 0; i < answers.size(); ++i) {
    const Answer& a = answers[i];
    if (!requestMatches(a.kind, a.lang, a.requestBytes, request)) continue;
    if (!used_[i]) {
      used_[i] = true;
      index = static_cast<int>(i);
      return &a;
    }
    last = static_cast<int>(i);
  }
  if (last < 0) {
    log_.mismatches.push_back(seen + ": the description has no answer for it");
    return nullptr;
  }
  log_.notes.push_back(seen + ": answered again by " + describe(static_cast<size_t>(last)));
  index = last;
  return &answers[static_cast<size_t>(last)];
}

const Answer* Session::onSegment(Segment seg) {
  const Answer* answer = nullptr;
  if (seg.kind == Segment::Kind::Packet) {
    const bool exactMode = seg.bytes == modePacket();
    // A packet with the mode flags and code but other content is still taken as the mode packet,
    // so it gives one mismatch and not a second one for the request behind it.
    const bool modeLike = looksLike(seg.bytes, kModeFlags) && seg.bytes.size() > 4 &&
                          static_cast<unsigned char>(seg.bytes[4]) == kModeCode;
    if (exactMode || modeLike) {
      if (!exactMode) log_.mismatches.push_back("mode packet differs: " + toHex(seg.bytes));
      seg.kind = Segment::Kind::Mode;
      afterMode_ = true;
      log_.segments.push_back(seg);
      return nullptr;
    }
    // Directly after a mode packet any packet counts as a request, whatever its flags; elsewhere
    // only the request flags make it one.
    if (afterMode_ || looksLike(seg.bytes, kRequestFlags)) {
      if (!afterMode_ && modePackets_) {
        log_.mismatches.push_back("request " + std::to_string(log_.requests.size() + 1) +
                                  " came without the mode packet: " + toHex(seg.bytes));
      }
      seg.kind = Segment::Kind::Request;
      answer = answerFor(seg.bytes, seg.answer);
      log_.requests.push_back(seg.bytes);
    }
  } else if (seg.kind == Segment::Kind::Incomplete) {
    log_.notes.push_back("the stream ended inside a packet: " + toHex(seg.bytes));
  }
  // A mode packet covers just the next segment, so stray bytes in between use it up too. The mode
  // branch returns earlier and keeps the flag set.
  afterMode_ = false;
  log_.segments.push_back(seg);
  return answer;
}

const Answer* Session::onRequest(const std::string& request) {
  Segment seg{Segment::Kind::Request, request, -1};
  const Answer* answer = answerFor(request, seg.answer);
  log_.requests.push_back(request);
  log_.segments.push_back(seg);
  return answer;
}

// Call it once: the trailer is rebuilt from scratch, but the strict-order mismatches would be
// added again.
void Session::finish() {
  if (description_.strictOrder) {
    for (size_t i = nextStrict_; i < description_.answers.size(); ++i)
      log_.mismatches.push_back(describe(i) + " was never asked for");
  }
  log_.trailer.clear();
  // Each request empties the trailer, so what remains is everything after the last one, mode
  // packets included, or the whole stream if there was no request.
  for (const Segment& s : log_.segments) {
    if (s.kind == Segment::Kind::Request)
      log_.trailer.clear();
    else
      log_.trailer += s.bytes;
  }
}

}  // namespace npasim
