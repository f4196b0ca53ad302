// The manual-duplex pre-pass. The printer prints one half of the sheets,
// stops at the instruction page for the user to turn the stack, and prints
// the other half: the mode commands tell it where. On an N-up job the
// instruction and blank pages are single pages on a sheet, so their
// placement is replaced by a fixed one.
#include "ManualBookletOrder.h"

#include <unistd.h>

#include <utility>

#include "PsLineReader.h"
#include "TempFiles.h"
#include "Text.h"

namespace psfinisher {
namespace {

const char kModeOne[] =
    "statusdict dup /setmanualduplexmode known {begin 1 setmanualduplexmode end}{pop}ifelse\n";
const char kModeTwo[] =
    "statusdict dup /setmanualduplexmode known {begin 2 setmanualduplexmode end}{pop}ifelse\n";
const char kPlacement[] = "-24 0 translate\n1.5 1.5 scale\n";

struct PageNumbers {
  int instructionPage;
  int blankPage;
  int pages;
  int numberUp;
};

class ManualDuplexPass {
 public:
  ManualDuplexPass(FILE* output, const PageNumbers& numbers)
      : output_(output), numbers_(numbers), half_(numbers.pages / 2) {}

  void line(const std::string& line);
  bool ok() const { return ok_; }

 private:
  void pageLine(const std::string& line);
  void endFixedSetup(const std::string& line);
  void write(const std::string& text);

  FILE* output_;
  const PageNumbers numbers_;
  const int half_;
  long long pageCounter_ = 0;
  bool setupFixArmed_ = false;
  bool inFixedSetup_ = false;
  bool dropping_ = false;
  bool ok_ = true;
};

void ManualDuplexPass::line(const std::string& line) {
  if (line.find('\0') != std::string::npos) {
    write(line);
  } else if (beginsWith(line, "%%Page:")) {
    pageLine(line);
  } else if (setupFixArmed_ && beginsWith(line, "%%BeginPageSetup")) {
    inFixedSetup_ = true;
    write(line);
  } else if (dropping_ && beginsWith(line, "%%EndPageSetup")) {
    write(kPlacement);
    endFixedSetup(line);
  } else if (dropping_ && containsText(line, "showpage")) {
    endFixedSetup(line);
  } else if (inFixedSetup_ && containsText(line, "translate")) {
    dropping_ = true;
  } else if (!dropping_) {
    if (beginsWith(line, "%%EndPageSetup")) inFixedSetup_ = false;
    write(line);
  }
}

// Only the sheet's own setup is replaced. What follows it on an N-up sheet
// is the setup of each page placed on it (pstops puts the placement of the
// next page right before that page's setup): leaving those out would drop
// the procedures the page body calls, and the job would stop there.
void ManualDuplexPass::endFixedSetup(const std::string& line) {
  write(line);
  dropping_ = false;
  inFixedSetup_ = false;
}

void ManualDuplexPass::pageLine(const std::string& line) {
  const long long page = pageCounter_ + 1;
  if (page == numbers_.instructionPage) write(kModeOne);
  setupFixArmed_ =
      numbers_.numberUp > 1 && (page == numbers_.instructionPage || page == numbers_.blankPage);
  if (pageCounter_ == half_) write(kModeTwo);
  inFixedSetup_ = false;
  write(line);
  pageCounter_ = page;
}

void ManualDuplexPass::write(const std::string& text) {
  if (ok_ && fwrite(text.data(), 1, text.size(), output_) != text.size()) ok_ = false;
}

// Closes the file and reports whether everything written reached it.
bool closeChecked(FilePtr file) {
  const bool flushed = fflush(file.get()) == 0 && !ferror(file.get());
  return fclose(file.release()) == 0 && flushed;
}

}  // namespace

int manualBookletOrder(FILE* input, const std::string& outputPath, int instructionPage,
                       int blankPage, int pages, int numberUp) {
  FilePtr output = createPrivateFile(outputPath);
  if (!output) {
    fprintf(stderr, "ERROR: Unable to create necessary file.\n");
    return 1;
  }
  ManualDuplexPass pass(output.get(), {instructionPage, blankPage, pages, numberUp});
  PsLineReader reader(input);
  std::string line;
  while (pass.ok() && reader.next(line)) pass.line(line);
  // A short intermediate file would print part of the job as if all of it.
  if (!closeChecked(std::move(output)) || !pass.ok()) {
    fprintf(stderr, "ERROR: Unable to write necessary file.\n");
    unlink(outputPath.c_str());
    return 1;
  }
  return 0;
}

}  // namespace psfinisher
