// A model's customisation file and a job's options, both arbitrary: the
// bytes up to the first NUL are the CUPS options argument, the rest is the
// "FilterCustomize.plist". The tables are built from it, the PJL header is
// written for the options and every PostScript item's feature block is
// tested and replaced.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/PsWriter.h"
#include "psjobfilter/FeatureSnippets.h"
#include "psjobfilter/FilterGlobals.h"
#include "psjobfilter/JobTicketTables.h"
#include "psjobfilter/ModelFolder.h"
#include "psjobfilter/PjlHeader.h"

namespace {

std::string gDir;
PsWriter* gNull = nullptr;

void removeDir() {
  std::string command = "rm -rf '" + gDir + "'";
  if (system(command.c_str()) != 0) perror("rm");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char tmpl[] = "/tmp/psjobfilter-ticket-fuzz.XXXXXX";
  if (!mkdtemp(tmpl)) abort();
  gDir = tmpl;
  atexit(removeDir);
  mkdir((gDir + "/M7").c_str(), 0700);
  mkdir((gDir + "/M7/Plist").c_str(), 0700);
  vSetModelDirFormat(gDir + "/%@");
  gNull = new PsWriter(open("/dev/null", O_WRONLY | O_CLOEXEC), true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  const char* nul = static_cast<const char*>(std::memchr(bytes, 0, size));
  if (!nul) return 0;
  std::string optionsText(bytes, nul);
  FILE* f = fopen((gDir + "/M7/Plist/FilterCustomize.plist").c_str(), "wb");
  if (!f) abort();
  fwrite(nul + 1, 1, size - static_cast<size_t>(nul + 1 - bytes), f);
  fclose(f);

  cups_option_t* options = nullptr;
  int numOptions = cupsParseOptions(optionsText.c_str(), 0, &options);
  gpStdout = gNull;
  stPsPjlTables tables;
  if (ossFilterCreatePsPjlTables(&tables, "M7") == 0) {
    WritePJLHeader_TypeGeneral(nullptr, numOptions, options, gNull, &tables);
    for (const stPjlItem& item : tables.psItems) {
      std::string text = "%%BeginFeature: *" + item.dscKeyword + " x\n";
      stLine line = stMakeLine(&text[0], text.size(), text.size() + 1);
      char keyword[kFeatureKeywordSize] = {};
      if (bJudgementPsDscEntries(line, keyword, &tables)) {
        iWritePS_DscEntry(numOptions, options, gNull, keyword, &tables);
      }
    }
    ossFilterFreePsPjlTables(&tables);
  }
  gpStdout = nullptr;
  cupsFreeOptions(numOptions, options);
  return 0;
}
