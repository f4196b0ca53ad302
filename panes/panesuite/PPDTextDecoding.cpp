// Line-by-line decoding of PPD bytes. Every encoding a PPD may name keeps the
// ASCII bytes of its structure (keywords, "*", ":", "/", quotes, line ends)
// as they are, so lines are found before decoding, and a line of ASCII alone
// is copied unchanged.
#include "PPDTextDecoding.h"

#include <errno.h>
#include <iconv.h>
#include <strings.h>

#include <cstdint>
#include <map>
#include <vector>

namespace panesuite {
namespace {

// Turns PPD bytes into UTF-8 one line at a time. The decoding loop picks an encoding for each line
// from the last encoding statement, from a translation prefix or from the quoted value the line
// continues, and passes the line to a set of iconv converters. Bytes that can't be converted
// become replacement characters, so decoding itself has no failure result. Line ends are copied as
// they stand.
const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(static_cast<intptr_t>(-1));

bool isAscii(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

bool isLower(char c) {
  return c >= 'a' && c <= 'z';
}
bool isUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

std::string_view trimmed(std::string_view s, std::string_view chars) {
  size_t b = s.find_first_not_of(chars);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(chars);
  return s.substr(b, e - b + 1);
}

// One iconv converter per encoding, opened on first use.
class Converters {
 public:
  Converters() = default;
  // The destructor closes the iconv handles, so a copy would close them a second time.
  Converters(const Converters&) = delete;
  Converters& operator=(const Converters&) = delete;
  ~Converters() {
    for (auto& entry : open_) {
      if (entry.second != kNoConverter) iconv_close(entry.second);
    }
  }

  void append(std::string& out, std::string_view line, const char* encoding) {
    if (isAscii(line)) {
      out.append(line);
      return;
    }
    iconv_t cd = converter(encoding);
    if (cd == kNoConverter) {
      // iconv doesn't know the encoding: ASCII is kept, so the statement can still be parsed, and
      // each other byte becomes one replacement character.
      for (char c : line) {
        if (static_cast<unsigned char>(c) < 0x80) {
          out += c;
        } else {
          out += kReplacement;
        }
      }
      return;
    }
    convert(out, cd, line);
  }

 private:
  iconv_t converter(const char* encoding) {
    auto it = open_.find(encoding);
    if (it != open_.end()) return it->second;
    iconv_t cd = iconv_open("UTF-8", encoding);
    // A failed open is stored as well, so it is not tried again for every line; the destructor
    // skips such entries.
    open_.emplace(encoding, cd);
    return cd;
  }

  void convert(std::string& out, iconv_t cd, std::string_view line) {
    // iconv takes a pointer to non-const input, hence the copy into a buffer that is reused from
    // line to line.
    input_.assign(line.begin(), line.end());
    char* in = input_.data();
    size_t inLeft = input_.size();
    char buffer[1024];
    // Puts the converter back into its initial state, so nothing left from the previous line
    // affects this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
      char* o = buffer;
      size_t oLeft = sizeof buffer;
      size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
      // Saved at once because the append below may allocate and change errno.
      int error = errno;
      out.append(buffer, static_cast<size_t>(o - buffer));
      // E2BIG only means that the buffer is full. iconv has already moved the input pointer on, so
      // the loop continues with the rest.
      if (r != static_cast<size_t>(-1) || error == E2BIG) continue;
      // An invalid or cut-off sequence: one replacement for its first
      // byte, then on with the next.
      out += kReplacement;
      ++in;
      --inLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* o = buffer;
    size_t oLeft = sizeof buffer;
    // A call without input writes out whatever the converter still holds back.
    iconv(cd, nullptr, nullptr, &o, &oLeft);
    out.append(buffer, static_cast<size_t>(o - buffer));
  }

  std::map<std::string, iconv_t> open_;
  std::vector<char> input_;
};

size_t countQuotes(std::string_view s) {
  size_t n = 0;
  for (char c : s) n += c == '"' ? 1 : 0;
  return n;
}

}  // namespace

const char* iconvNameForLanguageEncoding(std::string_view name) {
  struct Entry {
    const char* ppdName;
    const char* iconvName;
  };
  static const Entry kEntries[] = {
      {"ISOLatin1", "ISO-8859-1"}, {"ISOLatin2", "ISO-8859-2"},  {"ISOLatin5", "ISO-8859-5"},
      {"JIS83-RKSJ", "SHIFT_JIS"}, {"MacStandard", "MACINTOSH"}, {"WindowsANSI", "WINDOWS-1252"},
  };
  for (const Entry& e : kEntries) {
    std::string_view ppdName(e.ppdName);
    // The lengths are compared first because the view need not end in a null byte and a mere
    // prefix must not match.
    if (name.size() == ppdName.size() &&
        strncasecmp(name.data(), ppdName.data(), name.size()) == 0) {
      return e.iconvName;
    }
  }
  return "UTF-8";
}

bool isTranslationLine(std::string_view line) {
  // The shortest forms are "*fr." with four characters and "*zh_CN." with seven; the size checks
  // keep the index accesses in range.
  if (line.size() < 4 || line[0] != '*' || !isLower(line[1]) || !isLower(line[2])) return false;
  if (line[3] == '.') return true;
  return line.size() >= 7 && line[3] == '_' && isUpper(line[4]) && isUpper(line[5]) &&
         line[6] == '.';
}

std::string decodePPDBytes(std::string_view bytes) {
  static const char kEncodingKey[] = "*LanguageEncoding:";
  Converters converters;
  std::string out;
  out.reserve(bytes.size());
  // Applies until an encoding statement is met.
  const char* encoding = "ISO-8859-1";
  bool inQuote = false;      // inside a quoted value that spans lines
  bool quoteIsUtf8 = false;  // ... of a translation statement
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = bytes.size();
    size_t next = end;
    if (next < bytes.size())
      next += (bytes[next] == '\r' && next + 1 < bytes.size() && bytes[next + 1] == '\n') ? 2 : 1;
    std::string_view line = bytes.substr(pos, end - pos);
    const char* lineEncoding = encoding;
    if (inQuote) {
      if (quoteIsUtf8) lineEncoding = "UTF-8";
      // An odd number of quotes closes the value; a line with none or two leaves it open.
      if (countQuotes(line) % 2 == 1) inQuote = false;
    } else if (line.substr(0, 2) != "*%") {
      bool translation = isTranslationLine(line);
      if (translation) lineEncoding = "UTF-8";
      // The encoding for this line was already chosen above, so the statement takes effect from
      // the next line on.
      if (line.substr(0, sizeof kEncodingKey - 1) == kEncodingKey) {
        encoding =
            iconvNameForLanguageEncoding(trimmed(line.substr(sizeof kEncodingKey - 1), " \t\""));
      }
      size_t colon = line.find(':');
      // Quotes are counted from the colon on, so an inch mark in the display text doesn't count.
      // After the colon, "\"\"" is closed, while a single quote opens a value that runs on to
      // later lines.
      if (colon != std::string_view::npos && countQuotes(line.substr(colon)) % 2 == 1) {
        inQuote = true;
        quoteIsUtf8 = translation;
      }
    }
    converters.append(out, line, lineEncoding);
    out.append(bytes.substr(end, next - end));
    pos = next;
  }
  return out;
}

}  // namespace panesuite
