// The chain's printer data read back through Ghostscript.
#include "ChainOutput.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/Files.h"
#include "support/Ghostscript.h"
#include "support/TempDir.h"

namespace e2e {

namespace {

// What a printed sheet shows, in the order txtwrite reads it.
std::string shownOn(const std::string& text) {
  std::string shown;
  auto add = [&shown](const std::string& what) { shown += (shown.empty() ? "" : "+") + what; };
  if (text.find("Manual Duplex: Print the Other Side") != std::string::npos) add("I");
  // Text holding "PAGE 3" and then "PAGE 4" gives "3+4", in the order found.
  for (size_t at = text.find("PAGE "); at != std::string::npos; at = text.find("PAGE ", at + 1)) {
    const size_t digits = at + 5;
    // If the digits run to the end of the text, the search gives npos and the count becomes huge;
    // substr then stops at the end.
    add(text.substr(digits, text.find_first_not_of("0123456789", digits) - digits));
  }
  return shown.empty() ? "-" : shown;
}

}  // namespace

// Runs the prelude ahead of the job and splits what it prints: a "page N" line closes a page, and
// the lines before it belong to that page.
std::vector<std::string> recordedPages(const std::string& printerData,
                                       const std::vector<std::string>& gsDevice) {
  const std::string prelude = testsupport::readFile(RECORD_PRINTER_PS);
  testsupport::GsRun gs =
      testsupport::ghostscript(prelude + testsupport::stripPjl(printerData), gsDevice);
  EXPECT_EQ(gs.exitCode, 0) << gs.err;
  std::vector<std::string> pages;
  std::string pending;
  std::istringstream lines(gs.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("page ", 0) == 0) {
      // Checked before the push: with no page stored yet, the line must be "page 1".
      EXPECT_EQ(line, "page " + std::to_string(pages.size() + 1));
      pages.push_back(pending);
      pending.clear();
    } else {
      pending += (pending.empty() ? "" : "; ") + line;
    }
  }
  // Lines after the last "page" line belong to no page, so they fail the test instead of
  // vanishing.
  EXPECT_EQ(pending, "") << "recorded after the last page";
  return pages;
}

void expectRenders(const std::string& printerData) {
  std::string why;
  EXPECT_TRUE(testsupport::rendersInGhostscript(testsupport::stripPjl(printerData), &why)) << why;
}

PrintedSheets printedSheets(const std::string& printerData) {
  // Must live until the loop has read the text files.
  testsupport::TempDir texts;
  PrintedSheets sheets;
  // One Ghostscript run gives both results: the recorded lines and a text file per sheet, numbered
  // from 1.
  sheets.told = recordedPages(printerData,
                              {"-sDEVICE=txtwrite", "-sOutputFile=" + texts.file("sheet-%d.txt")});
  for (size_t i = 1; i <= sheets.told.size(); ++i) {
    const std::string path = texts.file("sheet-" + std::to_string(i) + ".txt");
    const std::string text =
        testsupport::fileExists(path) ? testsupport::readFile(path) : "(no text file)";
    sheets.shown += (i > 1 ? " " : "") + shownOn(text);
  }
  return sheets;
}

}  // namespace e2e
