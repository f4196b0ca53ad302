// The description reader: one statement a line, answers in blocks that
// start with "answer".
#include "sim/DescriptionParser.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "sim/AnswerEncoder.h"
#include "sim/Bytes.h"
#include "sim/CodePage.h"

namespace npasim {
namespace {

// Turns the description text into a list of encoded answers in two passes. Each line is split into
// tokens and handed to Reader, which routes it by its first word: to the defaults while no answer
// has begun, and to the newest answer after that. Once the text is read, finish() encodes every
// answer, since a later line of a block can still change how earlier content is cut up. Faults
// travel up as a false return with a message, and the line number and file name are put in front
// on the way.
constexpr size_t kMaxPathDepth = 1000;
constexpr long long kMaxMs = 600000;
constexpr long long kMaxTimes = 100000;

// quoted tells "5" in quotes from a bare 5, since numbers, hex bytes and attributes are accepted
// only bare.
struct Token {
  std::string text;
  bool quoted = false;
};

// On entry i stands on the backslash, on success it is left on the last character used, and the
// caller's loop steps past it. For \x7F it moves from the backslash to the F.
bool readEscape(const std::string& line, size_t& i, std::string& out, std::string& error) {
  if (i + 1 >= line.size()) {
    error = "a backslash ends the line";
    return false;
  }
  char c = line[++i];
  switch (c) {
    case 'n':
      out += '\n';
      return true;
    case 'r':
      out += '\r';
      return true;
    case 't':
      out += '\t';
      return true;
    case '0':
      out += '\0';
      return true;
    case '\\':
    case '"':
      out += c;
      return true;
    case 'x': {
      std::string b;
      if (i + 2 >= line.size() || !parseHex(line.substr(i + 1, 2), b)) {
        error = "\\x needs two hex digits";
        return false;
      }
      out += b;
      i += 2;
      return true;
    }
    default:
      error = std::string("unknown escape \\") + c;
      return false;
  }
}

// A quote or # ends a bare word even without a space, so 5#note is the word 5 and a comment, while
// a # inside quotes is plain text. An empty pair of quotes still yields a token, but a bare token
// holds at least one character. Carriage returns count as blanks, which lets files with CRLF line
// ends parse.
bool tokenize(const std::string& line, std::vector<Token>& tokens, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    Token t;
    if (c == '"') {
      t.quoted = true;
      for (++i;; ++i) {
        if (i >= line.size()) {
          error = "a quoted text is not closed";
          return false;
        }
        if (line[i] == '"') {
          ++i;
          break;
        }
        if (line[i] == '\\') {
          if (!readEscape(line, i, t.text, error)) return false;
        } else {
          t.text += line[i];
        }
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
             line[i] != '#' && line[i] != '"')
        t.text += line[i++];
    }
    tokens.push_back(t);
  }
  return true;
}

// Decimal, or hexadecimal after "0x"; an optional minus sign.
bool parseInteger(const std::string& s, long long& out) {
  if (s.empty()) return false;
  bool hex = s.size() > 2 && (s.compare(0, 2, "0x") == 0 || s.compare(0, 2, "0X") == 0);
  const char* start = s.c_str() + (hex ? 2 : 0);
  // strtoll would take a sign itself; a plus is refused here, and so is a minus after 0x, so -5
  // and 0x1F pass but +5 and 0x-5 do not.
  if (*start == '\0' || *start == '+' || (hex && *start == '-')) return false;
  // strtoll reports overflow only through errno and never clears it, so an old error would
  // otherwise refuse a good number.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(start, &end, hex ? 16 : 10);
  if (errno != 0 || end == start || *end != '\0') return false;
  out = v;
  return true;
}

// Feed the lines in order through line(), stop at the first false, then call finish() once. The
// Description is written in place and must outlive the reader.
class Reader {
 public:
  explicit Reader(Description& d) : d_(d) {}
  bool line(int number, const std::string& text, std::string& error);
  bool finish(std::string& error);

 private:
  using Tokens = std::vector<Token>;
  bool statement(const Tokens& t, std::string& error);
  bool commonStatement(Answer& a, const Tokens& t, bool& handled, std::string& error);
  bool blockStatement(Answer& a, const Tokens& t, std::string& error);
  bool startAnswer(const Tokens& t, std::string& error);
  bool item(Answer& a, const Tokens& t, std::string& error);
  bool setBody(Answer& a, Answer::Body body, std::string& error);
  bool number(const Token& t, long long min, long long max, long long& out, std::string& error);
  bool sizes(const Tokens& t, std::vector<size_t>& out, std::string& error);
  bool hexBytes(const Tokens& t, size_t from, std::string& out, std::string& error);
  bool datagramSteps(Answer& a, const Tokens& t, std::string& error);

  Description& d_;
  // Copied whole into each new answer; it no longer changes once the first answer has begun.
  Answer defaults_;
  Answer* current() { return current_ < 0 ? nullptr : &d_.answers[static_cast<size_t>(current_)]; }
  // An index instead of a pointer, because adding an answer can move the vector's elements. -1
  // means no answer yet.
  int current_ = -1;
  // Whether the current answer's content was given by a statement, as opposed to the preset that a
  // roc answer starts with.
  bool bodySet_ = false;
  int line_ = 0;
};

bool Reader::number(const Token& t, long long min, long long max, long long& out,
                    std::string& error) {
  long long v = 0;
  if (t.quoted || !parseInteger(t.text, v) || v < min || v > max) {
    error = "\"" + t.text + "\" is not a number from " + std::to_string(min) + " to " +
            std::to_string(max);
    return false;
  }
  out = v;
  return true;
}

bool Reader::sizes(const Tokens& t, std::vector<size_t>& out, std::string& error) {
  if (t.size() < 2) {
    error = t[0].text + " needs at least one size";
    return false;
  }
  out.clear();
  for (size_t i = 1; i < t.size(); ++i) {
    long long v = 0;
    if (!number(t[i], 1, 1 << 20, v, error)) return false;
    out.push_back(static_cast<size_t>(v));
  }
  return true;
}

// Appends to out, so callers that replace a value must pass an empty string. Having no tokens from
// that position on is accepted and adds no bytes.
bool Reader::hexBytes(const Tokens& t, size_t from, std::string& out, std::string& error) {
  for (size_t i = from; i < t.size(); ++i) {
    if (t[i].quoted || !parseHex(t[i].text, out)) {
      error = "\"" + t[i].text + "\" is not hex bytes";
      return false;
    }
  }
  return true;
}

bool Reader::line(int number, const std::string& text, std::string& error) {
  line_ = number;
  Tokens t;
  if (!tokenize(text, t, error)) return false;
  if (t.empty()) return true;
  if (t[0].quoted) {
    error = "a statement starts with a word";
    return false;
  }
  return statement(t, error);
}

// The shared statements are tried first, with either the defaults or the current answer as target.
// What they leave unhandled must be order before the first answer, and a block statement after it.
bool Reader::statement(const Tokens& t, std::string& error) {
  const std::string& w = t[0].text;
  if (w == "answer") return startAnswer(t, error);
  bool handled = false;
  Answer& target = current() ? *current() : defaults_;
  if (!commonStatement(target, t, handled, error)) return false;
  if (handled) return true;
  if (!current()) {
    if (w == "order" && t.size() == 2 && (t[1].text == "any" || t[1].text == "strict")) {
      d_.strictOrder = t[1].text == "strict";
      return true;
    }
    error = "\"" + w + "\" belongs inside an answer, or is unknown";
    return false;
  }
  return blockStatement(*current(), t, error);
}

// Statements that set a default before the first answer or apply to one.
bool Reader::commonStatement(Answer& a, const Tokens& t, bool& handled, std::string& error) {
  const std::string& w = t[0].text;
  handled = true;
  long long v = 0;
  if (w == "widths") {
    if (t.size() != 6) {
      error = "widths takes five numbers: ID, data type, element count, body length, value length";
      return false;
    }
    int* fields[] = {&a.widths.id, &a.widths.dataType, &a.widths.count, &a.widths.containerLength,
                     &a.widths.valueLength};
    for (size_t i = 0; i < 5; ++i) {
      if (!number(t[i + 1], 0, 8, v, error)) return false;
      *fields[i] = static_cast<int>(v);
    }
    return true;
  }
  if (w == "header") {
    if (t.size() != 2 || !t[1].quoted) {
      error = "header takes one quoted text";
      return false;
    }
    a.header = t[1].text;
    return true;
  }
  if (w == "reserved") {
    // Read into a separate string first, because hexBytes appends and reserved already holds seven
    // bytes.
    std::string b;
    if (!hexBytes(t, 1, b, error)) return false;
    if (b.size() != a.reserved.size()) {
      error = "reserved takes 7 bytes";
      return false;
    }
    a.reserved = b;
    return true;
  }
  if (w == "packets") return sizes(t, a.packetSizes, error);
  if (w == "reads") return sizes(t, a.readSizes, error);
  if (w == "delay" || w == "gap") {
    if (t.size() != 2 || !number(t[1], 0, kMaxMs, v, error)) {
      if (error.empty()) error = w + " takes milliseconds";
      return false;
    }
    (w == "delay" ? a.delayMs : a.gapMs) = static_cast<int>(v);
    return true;
  }
  handled = false;
  return true;
}

bool Reader::startAnswer(const Tokens& t, std::string& error) {
  Answer a = defaults_;
  a.line = line_;
  size_t next = 2;
  const std::string kind = t.size() > 1 ? t[1].text : "";
  if (kind == "rdc")
    a.kind = RequestKind::Rdc;
  else if (kind == "roc")
    a.kind = RequestKind::Roc;
  else if (kind == "supplies")
    a.kind = RequestKind::Supplies;
  else if (kind == "request") {
    a.kind = RequestKind::Bytes;
    if (!hexBytes(t, 2, a.requestBytes, error)) return false;
    if (a.requestBytes.empty()) {
      error = "answer request needs the request's bytes";
      return false;
    }
    next = t.size();
  } else {
    error = "answer takes rdc, roc, supplies or request";
    return false;
  }
  if (next < t.size()) {
    if (a.kind != RequestKind::Supplies || t[next].text != "lang" || next + 2 != t.size()) {
      error = "only \"answer supplies\" takes \"lang N\" or \"lang any\"";
      return false;
    }
    long long v = -1;
    if (t[next + 1].text != "any" && !number(t[next + 1], 0, 255, v, error)) return false;
    a.lang = static_cast<int>(v);
  }
  // A roc answer without content still has an options body, with count 0 and an empty text; the
  // first content statement throws this preset away in setBody().
  if (a.kind == RequestKind::Roc) {
    a.body = Answer::Body::Options;
    optionsData(0, "", a.data, error);
  }
  d_.answers.push_back(a);
  current_ = static_cast<int>(d_.answers.size() - 1);
  bodySet_ = false;
  return true;
}

// Fixes the kind of content at the first content statement and refuses another kind afterwards.
// Repeating the same kind is allowed and keeps what is there, so data 01 followed by data 02 gives
// 01 02.
bool Reader::setBody(Answer& a, Answer::Body body, std::string& error) {
  if (bodySet_ && a.body != body) {
    error = "an answer has one kind of content (tree, options, data, raw or silent)";
    return false;
  }
  if (!bodySet_) {
    a.data.clear();
    a.raw.clear();
  }
  a.body = body;
  bodySet_ = true;
  return true;
}

bool Reader::blockStatement(Answer& a, const Tokens& t, std::string& error) {
  const std::string& w = t[0].text;
  long long v = 0;
  if (!w.empty() && w[0] >= '0' && w[0] <= '9') return item(a, t, error);
  if (w == "options") {
    long long count = 1;
    bool withCount = t.size() == 3;
    if ((t.size() != 2 && !withCount) || !t.back().quoted ||
        (withCount && !number(t[1], 0, 255, count, error))) {
      if (error.empty()) error = "options takes an optional count and one quoted text";
      return false;
    }
    return setBody(a, Answer::Body::Options, error) &&
           optionsData(static_cast<int>(count), t.back().text, a.data, error);
  }
  if (w == "data") return setBody(a, Answer::Body::Data, error) && hexBytes(t, 1, a.data, error);
  if (w == "raw") return setBody(a, Answer::Body::Raw, error) && hexBytes(t, 1, a.raw, error);
  if (w == "silent" && t.size() == 1) return setBody(a, Answer::Body::Silent, error);
  if (w == "before") return hexBytes(t, 1, a.before, error);
  if (w == "after") return hexBytes(t, 1, a.after, error);
  if (w == "times") {
    if (t.size() != 2 || !number(t[1], 1, kMaxTimes, v, error)) {
      if (error.empty()) error = "times takes a count";
      return false;
    }
    a.times = static_cast<int>(v);
    return true;
  }
  if (w == "code" || w == "flags") {
    std::string b;
    if (t.size() < 2 || !hexBytes(t, 1, b, error) || (w == "code" && b.size() != 1)) {
      if (error.empty()) error = w + " takes hex bytes (code: one)";
      return false;
    }
    if (w == "code")
      a.code = static_cast<unsigned char>(b[0]);
    else {
      a.flags.clear();
      // unsigned char keeps flags of 80 and above positive: A0 is stored as 160 even where char is
      // signed.
      for (unsigned char c : b) a.flags.push_back(c);
    }
    return true;
  }
  if (t.size() == 1 && (w == "fail" || w == "hangup" || w == "bare")) {
    (w == "fail" ? a.fail : w == "hangup" ? a.hangup : a.bare) = true;
    return true;
  }
  if (w == "datagrams") return datagramSteps(a, t, error);
  if (w == "order") {
    error = "\"order\" belongs before the first answer";
    return false;
  }
  if (w == "stray-from" && t.size() == 2) {
    a.strayFrom = t[1].text;
    return true;
  }
  error = "unknown statement \"" + w + "\"";
  return false;
}

// A new datagrams line replaces the order, and one without steps empties it. Whether an index
// exists is checked in finish(), as the number of datagrams is known only after encoding. For
// stray:1 the prefix is cut off and 1 is the index.
bool Reader::datagramSteps(Answer& a, const Tokens& t, std::string& error) {
  a.datagramOrder.clear();
  for (size_t i = 1; i < t.size(); ++i) {
    DatagramStep step;
    std::string text = t[i].text;
    if (text.compare(0, 6, "stray:") == 0) {
      step.stray = true;
      text = text.substr(6);
    }
    long long v = 0;
    if (!number(Token{text, t[i].quoted}, 0, 65535, v, error)) return false;
    step.index = static_cast<size_t>(v);
    a.datagramOrder.push_back(step);
  }
  return true;
}

// "1.2.8.1" and, for deep trees, "1.2.5*300" (300 components of 5).
bool parsePath(const std::string& text, std::vector<unsigned>& path) {
  // The text 1.2*3 becomes 1, 2, 2, 2. Each repeat count is limited before the insert, so one huge
  // count cannot use up memory before the total is checked.
  std::istringstream in(text);
  std::string part;
  path.clear();
  while (std::getline(in, part, '.')) {
    size_t star = part.find('*');
    long long v = 0, times = 1;
    std::string id = part.substr(0, star);
    if (id.empty() || id[0] == '-' || !parseInteger(id, v) || v > 0xFFFFFFFFLL) return false;
    if (star != std::string::npos) {
      std::string count = part.substr(star + 1);
      if (count.empty() || count[0] == '-' || !parseInteger(count, times) || times < 1 ||
          times > static_cast<long long>(kMaxPathDepth))
        return false;
    }
    path.insert(path.end(), static_cast<size_t>(times), static_cast<unsigned>(v));
    if (path.size() > kMaxPathDepth) return false;
  }
  // getline yields no empty part after a final dot, so 1.2. has to be caught here. Other empty
  // parts, as in 1..2, fail in the loop.
  return !path.empty() && text.back() != '.';
}

// Finds the container with this ID or adds one at the end. A value with the same ID is passed
// over, so both can stand side by side. The pointer goes into parent.children and is valid only
// until another child is added there.
Node* childContainer(Node& parent, unsigned id) {
  for (auto it = parent.children.rbegin(); it != parent.children.rend(); ++it) {
    if (it->container && it->id == id) return &*it;
  }
  Node n;
  n.id = id;
  n.container = true;
  parent.children.push_back(n);
  return &parent.children.back();
}

// The element's data type and wire bytes from "int:N V", "string:ENC \"T\"",
// "type:N HEX..." or "container".
bool itemValue(const std::vector<Token>& t, size_t end, Node& n, std::string& error) {
  const std::string& type = t[1].text;
  const std::string base = type.substr(0, type.find(':'));
  const bool hasArg = type.find(':') != std::string::npos;
  const std::string arg = hasArg ? type.substr(type.find(':') + 1) : "";
  if (type == "container") {
    n.container = true;
    if (end == 2) return true;
    error = "a container takes no value";
    return false;
  }
  if (base == "int") {
    long long width = 4, v = 0;
    if ((hasArg && (!parseInteger(arg, width) || width < 1 || width > 8)) || end != 3 ||
        t[2].quoted || !parseInteger(t[2].text, v)) {
      error = "int takes one number (int:N: in N bytes, 1 to 8)";
      return false;
    }
    // Negative values go out in the two's complement of the width.
    const int bits = static_cast<int>(8 * width);
    // For int:1, -1 passes and is cut to FF below, while -129 is refused because the lowest value
    // is -128. Eight bytes hold every long long, so both shifts are skipped then; the mask's would
    // be by 64 bits, which is undefined. Whether a positive value fits is left to appendBigEndian.
    bool fits = v >= 0 || bits == 64 || v >= -(1LL << (bits - 1));
    uint64_t u = static_cast<uint64_t>(v);
    if (v < 0 && bits < 64) u &= (uint64_t{1} << bits) - 1;
    n.dataType = 1;
    if (!fits || !appendBigEndian(n.value, u, static_cast<int>(width))) {
      error = t[2].text + " does not fit in " + std::to_string(width) + " byte(s)";
      return false;
    }
    return true;
  }
  if (base == "string") {
    if (end != 3 || !t[2].quoted) {
      error = "string takes one quoted text";
      return false;
    }
    n.dataType = 2;
    if (!hasArg) {
      n.value = t[2].text;
      return true;
    }
    return fromUtf8(arg, t[2].text, n.value, error);
  }
  long long dt = 0;
  if (base == "type" && hasArg && parseInteger(arg, dt) && dt >= 0 && dt <= 255) {
    n.dataType = static_cast<int>(dt);
    for (size_t i = 2; i < end; ++i) {
      if (t[i].quoted || !parseHex(t[i].text, n.value)) {
        error = "type:N takes hex bytes";
        return false;
      }
    }
    return true;
  }
  error = "unknown element type \"" + type + "\"";
  return false;
}

bool Reader::item(Answer& a, const Tokens& t, std::string& error) {
  std::vector<unsigned> path;
  if (!parsePath(t[0].text, path) || path[0] != 1) {
    error = "\"" + t[0].text + "\" is not an element path from the root 1";
    return false;
  }
  if (t.size() < 2) {
    error = "an element needs a type";
    return false;
  }
  // Trailing count=N and length=N make the answer lie about its sizes.
  size_t end = t.size();
  long long count = -1, length = -1;
  // Read from the right until a token is no attribute. A quoted text with = in it stops the loop,
  // so 1.2 string "a=b" keeps its value. A -1 left in count or length means not given.
  while (end > 2 && !t[end - 1].quoted && t[end - 1].text.find('=') != std::string::npos) {
    const std::string& s = t[end - 1].text;
    std::string key = s.substr(0, s.find('='));
    long long* slot = key == "count" ? &count : key == "length" ? &length : nullptr;
    if (!slot || !number(Token{s.substr(s.find('=') + 1), false}, 0, 0xFFFFFFFFLL, *slot, error)) {
      if (error.empty()) error = "unknown attribute \"" + s + "\"";
      return false;
    }
    --end;
  }
  Node n;
  n.id = path.back();
  if (!itemValue(t, end, n, error)) return false;
  if (!n.container && count >= 0) {
    error = "count= belongs to a container";
    return false;
  }
  if (!n.container && path.size() == 1) {
    error = "the root 1 is a container";
    return false;
  }
  if (!setBody(a, Answer::Body::Tree, error)) return false;
  Node* parent = &a.root;
  for (size_t i = 1; i + 1 < path.size(); ++i) parent = childContainer(*parent, path[i]);
  Node* target = nullptr;
  if (path.size() == 1)
    target = &a.root;
  else if (n.container)
    target = childContainer(*parent, n.id);
  else {
    // Values are always added, so repeating a line gives two elements, whereas naming a container
    // again reuses it.
    parent->children.push_back(n);
    target = &parent->children.back();
  }
  if (count >= 0) target->declaredCount = count;
  if (length >= 0) target->declaredLength = length;
  return true;
}

// encodeAnswer fills the packets and chunks, and only then can the datagram indexes be compared.
// Messages carry the line where the answer starts, not that of the statement at fault.
bool Reader::finish(std::string& error) {
  for (Answer& a : d_.answers) {
    if (!encodeAnswer(a, error)) {
      error = std::to_string(a.line) + ": " + error;
      return false;
    }
    for (const DatagramStep& s : a.datagramOrder) {
      if (s.index >= a.datagramChunks.size()) {
        error = std::to_string(a.line) + ": datagram " + std::to_string(s.index) +
                " does not exist; the answer has " + std::to_string(a.datagramChunks.size());
        return false;
      }
    }
  }
  return true;
}

}  // namespace

// Works on its own copy, so on failure out is unchanged. Only the source name is taken over from
// out.
bool parseDescription(const std::string& text, Description& out, std::string& error) {
  Description d;
  d.source = out.source;
  Reader reader(d);
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Fresh for each line, because several handlers add their general message only when error is
    // still empty.
    std::string why;
    if (!reader.line(number, line, why)) {
      error = std::to_string(number) + ": " + why;
      return false;
    }
  }
  if (!reader.finish(error)) return false;
  out = d;
  return true;
}

bool loadDescription(const std::string& path, Description& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Set before parsing, because parseDescription takes the name from out; it therefore stays
  // changed even when parsing fails.
  out.source = path;
  if (!parseDescription(text.str(), out, error)) {
    error = path + ":" + error;
    return false;
  }
  return true;
}

}  // namespace npasim
