// Job facts of the finishing filter.
#include "JobFacts.h"

#include "Text.h"

namespace psfinisher {
namespace {

int intOption(const argumentStore& store, const char* name, int fallback) {
  auto value = store.getValue(name);
  return value ? intValue(*value) : fallback;
}

// Integer division towards zero; a number-up of 0 leaves the count as it is.
long long perSheet(long long count, long long numberUp) {
  return numberUp == 0 ? count : count / numberUp;
}

}  // namespace

JobFacts settleJobFacts(const argumentStore& store) {
  JobFacts facts;
  facts.booklet = store.isSwitchedOn("QNBookletFold");
  facts.manualDuplex = store.isSwitchedOn("manualduplex");
  facts.holdMode = store.getValue("PrintTo");
  return facts;
}

void computePageCounts(const argumentStore& store, JobFacts& facts) {
  const long long numberUp = intOption(store, "number-up", 1);
  facts.numberUp = static_cast<int>(numberUp);
  facts.pages = 0;
  if (store.isPresent("PAGE_COUNT")) {
    facts.pages = clampToInt(perSheet(intOption(store, "PAGE_COUNT", 0), numberUp));
  }
  // The instruction page counts pages of the imposed document; the input
  // holds number-up of them a sheet, so the switch goes on the sheet that
  // holds it.
  const long long instruction = intOption(store, "MDUPLX_INSTR_PAGE", 1);
  facts.instructionPage = clampToInt(numberUp > 1 ? (instruction - 1) / numberUp + 1 : instruction);
  facts.blankPage = 0;
  if (store.isPresent("MDUPLX_BLANK_PAGE")) {
    const long long blank = intOption(store, "MDUPLX_BLANK_PAGE", 0);
    facts.blankPage = clampToInt(perSheet(blank, numberUp) + (numberUp > 1 ? 1 : 0));
  }
}

int bookletCopies(const argumentStore& store, const JobFacts& facts,
                  const std::string& copiesArgument) {
  if (!facts.booklet || facts.holdMode) return 0;
  auto copies = store.getValue("com.apple.print.PrintSettings.PMCopies..n.");
  if (!copies || intValue(copiesArgument) != 1) return 0;
  const int n = intValue(*copies);
  return n >= 2 ? n : 0;
}

}  // namespace psfinisher
