// Cuts what a device-query program writes to the printer into NPA packets
// (by their length fields) and runs of bytes that are not packets.
#pragma once
#include <string>

namespace npasim {

struct Segment {
  enum class Kind { Packet, Bytes, Incomplete, Mode, Request };
  Kind kind = Kind::Bytes;
  std::string bytes;
  int answer = -1;  // Request: index of the answer that was sent, -1 for none
};

class RequestStream {
 public:
  void feed(const std::string& bytes) { buffer_ += bytes; }
  // The next complete segment (Packet or Bytes); false when more input is
  // needed. A run of other bytes ends at the next start byte.
  bool next(Segment& out);
  // At the end of input: what is left (a cut-off packet, or a run of bytes).
  bool rest(Segment& out);

 private:
  std::string buffer_;
};

}  // namespace npasim
