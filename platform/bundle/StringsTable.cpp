// The strings-table parser: tokens are quoted strings (escapes \" \\ \n \t
// \r \UXXXX) or bare words, "=" and ";"; comments /* */ and //.
#include "bundle/StringsTable.h"

#include <cctype>

#include "values/Utf16.h"

namespace platform {
namespace bundle {
namespace {

// Turns the bytes of a strings table into key and text pairs. toUtf8Text first brings them to
// UTF-8, so Lexer deals with one encoding only. parseStringsTable then asks Lexer for a key, an
// optional value and a semicolon until the text ends. Lexer holds a reference to the text and one
// position that only moves forward, so the text must outlive it, and a failed read ends the parse.
std::string toUtf8Text(const std::string& bytes) {
  auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() >= 2 && ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == 0xFE && b(1) == 0xFF))) {
    bool little = b(0) == 0xFF;
    std::u16string units;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      units += static_cast<char16_t>(little ? (b(i) | (b(i + 1) << 8)) : ((b(i) << 8) | b(i + 1)));
    }
    return values::toUtf8(units);
  }
  if (bytes.size() >= 3 && b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) return bytes.substr(3);
  return bytes;
}

class Lexer {
 public:
  explicit Lexer(const std::string& t) : t_(t) {}
  // Skips blanks and comments; false at the end or in an unclosed comment.
  bool skip() {
    for (;;) {
      while (i_ < t_.size() &&
             (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) {
        ++i_;
      }
      if (t_.compare(i_, 2, "/*") == 0) {
        size_t end = t_.find("*/", i_ + 2);
        // bad_ starts true and is cleared here by an unclosed comment; that is how atEnd tells a
        // finished text from a broken one.
        if (end == std::string::npos) return bad_ = false;
        i_ = end + 2;
      } else if (t_.compare(i_, 2, "//") == 0) {
        size_t end = t_.find('\n', i_);
        i_ = end == std::string::npos ? t_.size() : end + 1;
      } else {
        return i_ < t_.size();
      }
    }
  }
  bool token(std::string* out) {
    if (!skip()) return false;
    if (t_[i_] == '"') return quoted(out);
    size_t start = i_;
    while (i_ < t_.size() && (isalnum(static_cast<unsigned char>(t_[i_])) || t_[i_] == '_' ||
                              t_[i_] == '.' || t_[i_] == '-')) {
      ++i_;
    }
    // A character that starts no word, such as a stray "=", is a failure and not an empty token;
    // only quotes can give an empty one.
    if (i_ == start) return false;
    *out = t_.substr(start, i_ - start);
    return true;
  }
  // Moves on only when c matches, so the caller can try "=" and then ";" at the same place.
  bool punct(char c) {
    if (!skip() || t_[i_] != c) return false;
    ++i_;
    return true;
  }
  bool atEnd() { return !skip() && bad_; }

 private:
  bool quoted(std::string* out) {
    std::u16string units;
    ++i_;
    while (i_ < t_.size() && t_[i_] != '"') {
      if (t_[i_] != '\\') {
        // A plain run is converted whole, so a multi-byte character is not cut apart.
        size_t start = i_++;
        while (i_ < t_.size() && t_[i_] != '"' && t_[i_] != '\\') ++i_;
        units += values::toUtf16(t_.substr(start, i_ - start));
        continue;
      }
      if (++i_ >= t_.size()) return false;
      char e = t_[i_++];
      switch (e) {
        case 'n':
          units += u'\n';
          break;
        case 't':
          units += u'\t';
          break;
        case 'r':
          units += u'\r';
          break;
        case 'U':
        case 'u': {
          if (i_ + 4 > t_.size()) return false;
          char16_t v = 0;
          for (int k = 0; k < 4; ++k) {
            char h = t_[i_++];
            int d = (h >= '0' && h <= '9')   ? h - '0'
                    : (h >= 'a' && h <= 'f') ? h - 'a' + 10
                    : (h >= 'A' && h <= 'F') ? h - 'A' + 10
                                             : -1;
            if (d < 0) return false;
            // For 00e9 the value goes 0, 0, 14, then 14 * 16 + 9 = 233.
            v = static_cast<char16_t>(v * 16 + d);
          }
          units += v;
          break;
        }
        default:
          // Covers \" and \\; another letter just loses its backslash, so \q gives q.
          units += static_cast<char16_t>(static_cast<unsigned char>(e));
      }
    }
    if (i_ >= t_.size()) return false;
    ++i_;
    *out = values::toUtf8(units);
    return true;
  }
  const std::string& t_;
  size_t i_ = 0;
  bool bad_ = true;
};

}  // namespace

bool parseStringsTable(const std::string& bytes, std::map<std::string, std::string>* out) {
  if (!out) return false;
  std::string text = toUtf8Text(bytes);
  Lexer lex(text);
  for (;;) {
    if (lex.atEnd()) return true;
    std::string key, value;
    if (!lex.token(&key)) return false;
    if (lex.punct('=')) {
      if (!lex.token(&value)) return false;
    } else {
      // A key alone is its own text.
      value = key;
    }
    // The entry is stored only after its semicolon, so an unfinished one is left out; a repeated
    // key keeps its last text.
    if (!lex.punct(';')) return false;
    (*out)[key] = value;
  }
}

}  // namespace bundle
}  // namespace platform
