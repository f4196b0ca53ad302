// The installed package run by the real CUPS: the package staged with
// DESTDIR into a folder of the run's own and seen at its install paths, a
// private cupsd whose filters are the installed ones, and the two sample
// queues set up from the installed PPDs as a user would:
// - "m7", the colour sample: pstops, then psjobfilter;
// - "t9", the mono sample: pstops, then pjlwrapfilter; its command jobs go
//   through devcmdfilter to the simulated USB printer (npa-sim);
// - on request "t9fin", the T9 sample for the print dialog's PaneSuite:
//   PDF jobs through monopdffilter (renderer, pdftops, psfinisher), the
//   same command filter and printer.
// Both print to a backend that keeps each job's printer data. Shared by the
// end-to-end test and the showcase. Needs root (cupsd, the namespaces).
#pragma once
#include <string>
#include <vector>

#include "support/InstalledTree.h"
#include "support/PrivateCupsd.h"
#include "support/TempDir.h"

namespace e2e {

// The sample job: four pages, each with its name ("Page-one", ...) at the
// top and a block of ink in the middle.
std::string sampleJob();

// The PJL lines of printer data in front of the PostScript: from the first
// line (after its UEL) up to "@PJL ENTER LANGUAGE = POSTSCRIPT", which is
// left out. Empty when the data is not a PJL job.
std::vector<std::string> pjlHeader(const std::string& printerData);

// Where the installed files lie, as the build configured them.
struct InstallPaths {
  std::string filterDir, binDir, ppdDir, modelDirFormat, rendererResources;
  // The model folder of "M7".
  std::string modelFolder(const std::string& model) const;
};
InstallPaths installPaths();

class SampleQueues {
 public:
  // The scheduler's folders live under dir, the staged installation in
  // stagingDir (dir/install when empty).
  explicit SampleQueues(const testsupport::TempDir& dir, const std::string& stagingDir = "");

  // Installs the package, lays it over the install paths (this process
  // enters private network and mount namespaces), starts the scheduler and
  // adds both queues; false with the reason.
  bool start(std::string* why);
  // Adds "t9fin" after start; false with the reason.
  bool addFinishingQueue(std::string* why);

  // lp on the queue with the arguments in front of the file (e.g. "-t",
  // TITLE, "-o", OPTION); waits until the job has ended. The job id, or -1
  // with the reason when it was refused or did not complete.
  int print(const std::string& queue, const std::vector<std::string>& lpArgs,
            const std::string& file, std::string* why) const;
  // What the queue's printer received for the job.
  std::string printerData(const std::string& queue, int job) const;
  std::string printerDataPath(const std::string& queue, int job) const;

  // One command job on the queue, t9 or t9fin ("#CUPS-COMMAND", then one
  // command a line); after AutoConfigure, waits until the scheduler has
  // applied the report line to the queue's PPD. False with the reason.
  bool runCommands(const std::vector<std::string>& commands, std::string* why,
                   const std::string& queue = "t9") const;
  // What the simulated printer logged of the command jobs.
  std::string simulatorLog() const;

  testsupport::PrivateCupsd& cupsd() { return cupsd_; }
  const testsupport::PrivateCupsd& cupsd() const { return cupsd_; }

 private:
  bool installFilters(std::string* why);

  const testsupport::TempDir& dir_;
  testsupport::InstalledTree tree_;
  testsupport::PrivateCupsd cupsd_;
};

}  // namespace e2e
