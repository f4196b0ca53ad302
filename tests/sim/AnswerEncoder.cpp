// NPA packets and their delivery pieces.
#include "sim/AnswerEncoder.h"

#include "sim/Bytes.h"
#include "sim/ContainerEncoder.h"

namespace npasim {

// Turns one described answer into the bytes to send, in two stages: the data is cut and wrapped
// into packets, then the packets are arranged into pieces for the back channel and for UDP.
// encodeAnswer drives both stages and leaves its results in the Answer itself. Raw answers skip
// the packet stage and silent ones skip both. cutInto serves both stages, once on the data and
// once on the finished byte stream.
bool npaPacket(int flags, int code, const std::string& data, std::string& out) {
  std::string p;
  p += static_cast<char>(kStartByte);
  // The length counts the flags and code bytes as well as the data.
  if (!appendBigEndian(p, data.size() + 2, 2)) return false;
  p += static_cast<char>(flags & 0xFF);
  p += static_cast<char>(code & 0xFF);
  p += data;
  out = p;
  return true;
}

bool optionsData(int count, const std::string& text, std::string& out, std::string& error) {
  // The length goes into a single byte, so 255 is the largest that fits.
  if (text.size() > 255) {
    error = "option text is longer than 255 bytes";
    return false;
  }
  out.clear();
  out += '\0';
  out += static_cast<char>(count & 0xFF);
  out += static_cast<char>(text.size());
  out += text;
  return true;
}

std::vector<std::string> cutInto(const std::string& bytes, const std::vector<size_t>& sizes) {
  if (sizes.empty()) return {bytes};
  std::vector<std::string> pieces;
  size_t at = 0, step = 0;
  // The body runs at least once, so empty bytes still give one empty piece and an answer without
  // data still becomes one packet.
  do {
    // Five bytes with sizes 1 and 2 are cut into 1, 2 and 2.
    size_t n = sizes[step < sizes.size() ? step : sizes.size() - 1];
    pieces.push_back(bytes.substr(at, n));
    at += n;
    ++step;
  } while (at < bytes.size());
  return pieces;
}

namespace {

int flagsFor(const Answer& a, size_t index, size_t count) {
  // An explicit list replaces the computed flags entirely, the failure bit included; its last
  // entry repeats for further packets.
  if (!a.flags.empty()) return a.flags[index < a.flags.size() ? index : a.flags.size() - 1];
  int f = index + 1 < count ? kFlagMore : 0;
  // Set on each packet, not just the last: a failed answer of two packets carries A0, then 80.
  if (a.fail) f |= kFlagFailed;
  return f;
}

bool buildPackets(Answer& a, std::string& error) {
  std::string data = a.data;
  if (a.body == Answer::Body::Tree && !encodeTreeData(a, data, error)) return false;
  // A negative code means that none was given, so it is derived from the request.
  int code = a.code >= 0 ? a.code : defaultAnswerCode(a.kind, a.requestBytes);
  std::vector<std::string> pieces = cutInto(data, a.packetSizes);
  a.packets.clear();
  for (size_t i = 0; i < pieces.size(); ++i) {
    std::string p;
    if (!npaPacket(flagsFor(a, i, pieces.size()), code, pieces[i], p)) {
      error = "a packet of " + std::to_string(pieces[i].size()) +
              " data bytes is too long; split it with \"packets\"";
      return false;
    }
    a.packets.push_back(p);
  }
  return true;
}

// Raw bytes go out as cut by "reads", on either link. Built packets go out
// as cut by "reads" on the back channel, one packet a datagram over UDP.
void buildChunks(Answer& a) {
  a.chunks.clear();
  a.datagramChunks.clear();
  if (a.body == Answer::Body::Raw) {
    std::string all;
    // The repeats are joined before cutting, so a read may span two of them.
    for (int i = 0; i < a.times; ++i) all += a.raw;
    if (!a.readSizes.empty())
      a.chunks = cutInto(all, a.readSizes);
    else
      a.chunks.assign(static_cast<size_t>(a.times), a.raw);
    a.datagramChunks = a.chunks;
    return;
  }
  if (!a.before.empty()) a.datagramChunks.push_back(a.before);
  for (const std::string& p : a.packets) a.datagramChunks.push_back(p);
  if (!a.after.empty()) a.datagramChunks.push_back(a.after);
  if (a.readSizes.empty()) {
    a.chunks = a.datagramChunks;
    return;
  }
  // Cutting the joined stream lets a read end inside a packet or cover parts of two.
  std::string all;
  for (const std::string& c : a.datagramChunks) all += c;
  a.chunks = cutInto(all, a.readSizes);
}

}  // namespace

bool encodeAnswer(Answer& a, std::string& error) {
  // Cleared first so that a silent answer ends up with no pieces, even if it was encoded before.
  a.packets.clear();
  a.chunks.clear();
  a.datagramChunks.clear();
  if (a.body == Answer::Body::Silent) return true;
  if (a.body != Answer::Body::Raw && !buildPackets(a, error)) return false;
  buildChunks(a);
  return true;
}

std::string answerDatagram(uint32_t token, uint16_t sequence, const std::string& chunk) {
  std::string d(2, '\0');
  appendBigEndian(d, token, 4);
  appendBigEndian(d, sequence, 2);
  d.append(4, '\0');
  return d + chunk;
}

}  // namespace npasim
