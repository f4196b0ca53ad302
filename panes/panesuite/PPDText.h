// The PPD's decoded text with its lines: a line ends at LF, CR LF or CR, and
// the end is never part of the line. Searches are literal: a keyword or a
// language code from the PPD or the host is never read as a pattern.
#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace panesuite {

// A line pattern: the line begins with start, and then holds each piece of
// then, in that order, somewhere after it.
struct LinePattern {
  std::string start;
  std::vector<std::string> then;

  bool matches(std::string_view line) const;
};

class PPDText {
 public:
  explicit PPDText(std::string text = {});

  const std::string& str() const { return text_; }
  size_t lineCount() const { return lines_.size(); }
  std::string_view line(size_t index) const;

  // The lines that begin with "*" + keyword + " ", in line order. The lines
  // are indexed by their first word once, so asking for every feature's
  // option lines reads the text once.
  std::vector<std::string_view> linesOfKeyword(const std::string& keyword) const;

  // Offset of the end of the line that holds offset (its line end, or the
  // end of the text).
  size_t endOfLineAt(size_t offset) const;

 private:
  struct Line {
    size_t begin;
    size_t length;
  };
  void buildKeywordIndex() const;

  std::string text_;
  std::vector<Line> lines_;
  mutable bool indexed_ = false;
  // Text after "*" up to the first blank -> indices of the lines that begin
  // so.
  mutable std::map<std::string, std::vector<size_t>, std::less<>> byFirstWord_;
};

}  // namespace panesuite
