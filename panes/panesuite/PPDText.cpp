// Line splitting and the first-word index of a PPD text.
#include "PPDText.h"

namespace panesuite {

// Cuts a PPD text into lines, stored as offset and length, and finds lines by literal text. Lines
// are handed out as views into the owned text, so they hold only while that PPDText lives
// unchanged. The first keyword lookup builds the index, and later ones reuse it.
bool LinePattern::matches(std::string_view line) const {
  if (line.substr(0, start.size()) != start) return false;
  size_t at = start.size();
  for (const std::string& piece : then) {
    size_t found = line.find(piece, at);
    if (found == std::string_view::npos) return false;
    at = found + piece.size();
  }
  return true;
}

PPDText::PPDText(std::string text) : text_(std::move(text)) {
  size_t pos = 0;
  while (pos < text_.size()) {
    size_t end = text_.find_first_of("\r\n", pos);
    if (end == std::string::npos) {
      // A last line without a line end still counts, while a final line end adds no empty line:
      // "a\n" is one line and "a\n\nb" three.
      lines_.push_back({pos, text_.size() - pos});
      break;
    }
    lines_.push_back({pos, end - pos});
    pos = end + 1;
    if (text_[end] == '\r' && pos < text_.size() && text_[pos] == '\n') ++pos;
  }
}

std::string_view PPDText::line(size_t index) const {
  const Line& l = lines_.at(index);
  return std::string_view(text_).substr(l.begin, l.length);
}

void PPDText::buildKeywordIndex() const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::string_view l = line(i);
    if (l.empty() || l[0] != '*') continue;
    size_t blank = l.find(' ');
    if (blank == std::string_view::npos) continue;
    byFirstWord_[std::string(l.substr(1, blank - 1))].push_back(i);
  }
  indexed_ = true;
}

std::vector<std::string_view> PPDText::linesOfKeyword(const std::string& keyword) const {
  if (!indexed_) buildKeywordIndex();
  std::vector<std::string_view> found;
  // The index knows first words only, so a keyword with a blank is looked up by its first word and
  // the full pattern below decides.
  std::string_view key(keyword);
  key = key.substr(0, key.find(' '));
  auto it = byFirstWord_.find(key);
  if (it == byFirstWord_.end()) return found;
  const LinePattern pattern{"*" + keyword + " ", {}};
  for (size_t i : it->second) {
    std::string_view l = line(i);
    if (pattern.matches(l)) found.push_back(l);
  }
  return found;
}

size_t PPDText::endOfLineAt(size_t offset) const {
  size_t end = text_.find_first_of("\r\n", offset);
  return end == std::string::npos ? text_.size() : end;
}

}  // namespace panesuite
