// A simulated printer: the answers it gives to the requests it expects, and
// how it delivers each one (packets, reads, delays, failures, silence).
// Read from the text format of README.md by DescriptionParser.
#pragma once
#include <string>
#include <vector>

#include "sim/Requests.h"

namespace npasim {

// Byte widths of the binary fields of a container answer.
struct Widths {
  int id = 1;
  int dataType = 1;
  int count = 2;            // a container's element count
  int containerLength = 2;  // a container's body length
  int valueLength = 2;      // a value's length
};

// One element of a container tree.
struct Node {
  unsigned id = 0;
  int dataType = 0;  // 0 container, 1 integer, 2 string, others as given
  bool container = false;
  std::string value;              // a value's bytes as they go on the wire
  long long declaredCount = -1;   // overrides the element count when >= 0
  long long declaredLength = -1;  // overrides the body or value length when >= 0
  std::vector<Node> children;
};

// One step of a datagram send order: the index of a chunk of the answer, sent
// from the listening socket or, for a stray, from another one.
struct DatagramStep {
  size_t index = 0;
  bool stray = false;
};

struct Answer {
  int line = 0;  // where the block starts in the description
  RequestKind kind = RequestKind::Rdc;
  int lang = -1;             // supplies language byte, -1 for any
  std::string requestBytes;  // RequestKind::Bytes

  enum class Body { Tree, Options, Data, Raw, Silent };
  Body body = Body::Tree;
  Node root{1, 0, true, {}, -1, -1, {}};  // Body::Tree: the root container "1"
  Widths widths;
  std::string header;                           // header text; empty: written from the widths
  std::string reserved = std::string(7, '\0');  // bytes 5 to 11 of a tree answer
  int code = -1;              // command code of the answer packets; -1: the request's
  std::string data;           // Options and Data: the bytes after the command code
  std::string raw;            // Body::Raw: sent as it is
  int times = 1;              // Body::Raw: how often
  std::string before, after;  // bytes around the packets

  std::vector<size_t> packetSizes;  // data bytes per packet, the last one repeats
  std::vector<int> flags;           // flag byte per packet, the last one repeats
  bool fail = false;                // the device reports a failure (flag bit 7)
  std::vector<size_t> readSizes;    // bytes per back-channel read or datagram
  int delayMs = 0;                  // before the first chunk
  int gapMs = 0;                    // between chunks
  bool hangup = false;              // close the back channel after this answer

  std::vector<DatagramStep> datagramOrder;  // empty: every datagram once, in order
  std::string strayFrom;                    // address of stray datagrams; empty: the peer's own
  bool bare = false;                        // datagrams without the 12-byte network header

  // Filled when the description is read.
  std::vector<std::string> packets;         // the answer's NPA packets
  std::vector<std::string> chunks;          // one back-channel read each
  std::vector<std::string> datagramChunks;  // one datagram each (without its header)
};

struct Description {
  std::string source;  // file name, for messages
  bool strictOrder = false;
  std::vector<Answer> answers;
};

}  // namespace npasim
