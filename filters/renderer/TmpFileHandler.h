// The page-info file: the entries renderer leaves for the finishing filter
// (PAGE_COUNT, MDUPLX_INSTR_PAGE, MDUPLX_BLANK_PAGE), gathered during the
// run and appended once at its end.
#pragma once
#include <map>
#include <string>

class TmpFileHandler {
 public:
  TmpFileHandler() = default;
  explicit TmpFileHandler(std::string path);
  ~TmpFileHandler();
  TmpFileHandler(const TmpFileHandler&) = delete;
  TmpFileHandler& operator=(const TmpFileHandler&) = delete;

  void setFilePath(const std::string& path) { path_ = path; }
  const std::string& getFilePath() const { return path_; }

  // Stores or replaces an entry.
  bool put(const std::string& key, const std::string& value);
  // The stored value; empty when there is none.
  std::string get(const std::string& key) const;
  // KEY=value entries in byte order of the keys, CR LF between them and
  // none after the last.
  std::string getOutputBuffer() const;
  // Appends the entries to the file and empties the store. The file is
  // opened without following a link; text already in it that does not end
  // with a line end gets a CR LF first, so two entries never run together.
  void flush();

 private:
  std::string path_;
  std::map<std::string, std::string> entries_;
};
