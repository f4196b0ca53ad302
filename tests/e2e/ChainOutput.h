// The mono chain's printer data as the printer reads it: Ghostscript with
// a prelude (record-printer.ps) that records per page what the printer is
// told (manual-duplex mode, media selection, collation), and txtwrite for
// what each printed sheet shows. Shared by the chain tests.
#pragma once
#include <string>
#include <vector>

namespace e2e {

// What the printer is told on each page, in page order: the recorded lines
// that came before the page ended, joined by "; ".
std::vector<std::string> recordedPages(const std::string& printerData,
                                       const std::vector<std::string>& gsDevice = {
                                           "-sDEVICE=nullpage"});

// The printer data renders in Ghostscript (a test failure otherwise).
void expectRenders(const std::string& printerData);

struct PrintedSheets {
  std::vector<std::string> told;  // as recordedPages gives it
  // What each sheet shows, joined by " ": the numbers of the source pages
  // on it joined by "+", "I" for the instruction page, "-" for a blank one.
  std::string shown;
};

PrintedSheets printedSheets(const std::string& printerData);

}  // namespace e2e
