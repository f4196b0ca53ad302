// The mono series' PDF filter: the job's PDF through renderer (when the job
// asks for a booklet), CUPS's pdftops filter (which lays the pages out and
// writes the queue's PPD options, as for any PostScript printer) and
// psfinisher, which is handed renderer's page-info file. Everything the
// run writes lives in a private folder of the job's temporary folder and is
// removed when it ends, also when the print system cancels the job.
#pragma once
#include <string>

namespace monopdffilter {

struct ChainPrograms {
  std::string renderer;    // renderer
  std::string pdftops;     // CUPS's pdftops filter
  std::string psfinisher;  // the finishing filter
};

// The filter's run with the print system's arguments (job, user, title,
// copies, options, [file]); its exit status.
int runMonoPdfChain(int argc, const char* const* argv, const ChainPrograms& programs);

// The filters beside this one: in "$CUPS_SERVERBIN/filter", the folder the
// print system names to its filters, else in the configured one.
std::string filterPath(const std::string& name, const std::string& configuredServerBin);

}  // namespace monopdffilter
