// What renderer is told for a mono job, from the job's options as the print
// dialog stored them: "booklet=true" for a booklet layout, "cover=" with
// one 'y' or 'n' a cover page (outside front, inside front, inside back,
// outside back) when the booklet has a cover, and "signature=" with the
// sheets per bundle when that is a number. "True" counts in any case, as
// the scheduler hands on a boolean.
#pragma once
#include <string>
#include <vector>

namespace monopdffilter {

// The key=value arguments for renderer, in that order; empty when the job
// asks for no imposition.
std::vector<std::string> rendererOptions(const std::string& jobOptions);

// psfinisher's options: the job's options as cupsParseOptions reads them,
// written again, with "QNBookletPageCountFilename" naming this run's
// page-info file in place of any the job gave. Each value is written so
// that cupsParseOptions reads it back whole.
std::string finisherOptions(const std::string& jobOptions, const std::string& pageInfoPath);

}  // namespace monopdffilter
