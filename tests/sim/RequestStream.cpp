// Framing of the request stream.
#include "sim/RequestStream.h"

#include "sim/AnswerEncoder.h"

namespace npasim {

// Takes whole segments off the front of a growing buffer. The owner calls feed(), then next()
// until it returns false, and rest() once at the end of input.
bool RequestStream::next(Segment& out) {
  if (buffer_.empty()) return false;
  if (static_cast<unsigned char>(buffer_[0]) != kStartByte) {
    size_t start = buffer_.find(static_cast<char>(kStartByte));
    // The bytes stay buffered, since later input may extend the same run; rest() hands them out if
    // none comes.
    if (start == std::string::npos) return false;  // the run may go on
    out = Segment{Segment::Kind::Bytes, buffer_.substr(0, start), -1};
    buffer_.erase(0, start);
    return true;
  }
  if (buffer_.size() < 3) return false;
  // The length is big-endian and leaves out the three header bytes: A5 00 07 gives 7, so the
  // packet takes 10 bytes.
  size_t length = (static_cast<size_t>(static_cast<unsigned char>(buffer_[1])) << 8) |
                  static_cast<unsigned char>(buffer_[2]);
  if (buffer_.size() < length + 3) return false;
  out = Segment{Segment::Kind::Packet, buffer_.substr(0, length + 3), -1};
  buffer_.erase(0, length + 3);
  return true;
}

bool RequestStream::rest(Segment& out) {
  if (buffer_.empty()) return false;
  bool packet = static_cast<unsigned char>(buffer_[0]) == kStartByte;
  out = Segment{packet ? Segment::Kind::Incomplete : Segment::Kind::Bytes, buffer_, -1};
  buffer_.clear();
  return true;
}

}  // namespace npasim
