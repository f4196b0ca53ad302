// The sample queues of the installed package under a private cupsd.
#include "SampleQueues.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "support/Files.h"
#include "support/NetNamespace.h"
#include "veldora/InstallPaths.h"

namespace e2e {
namespace {

// Brings up the staged package under a private scheduler, then prints through it, sends it command
// jobs and reads back what reached the printer side. start has to succeed before the other queue
// calls, because it prepares the namespaces, the install paths, the filters and the environment
// before cupsd runs and the queues exist. Printing and command jobs share one path through print,
// which judges a job by the scheduler's log. The backends and the simulator leave their files in
// the scheduler's out folder, where the reading methods look them up by queue and job id.
const char kSimDescription[] = NPA_SIM_SAMPLES "/t9-full.desc";

// The simulated USB T9 of both mono queues.
std::string simulatedT9() {
  // CUPS picks a backend by URI scheme, so this runs the usb program that start puts into
  // bin/backend. The path is joined in as it is; a "&" in it would end the value early for
  // npa-sim's query parser.
  return "usb://VELDORA/T9?serial=DEMO1&description=" + std::string(kSimDescription);
}

// The result is always false, so a caller can report and leave in one return statement; a null why
// drops the text.
bool fail(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

}  // namespace

std::string sampleJob() {
  return E2E_SAMPLE_JOB;
}

std::vector<std::string> pjlHeader(const std::string& data) {
  const std::string uel = "\x1b%-12345X";
  std::vector<std::string> out;
  if (data.compare(0, uel.size(), uel) != 0) return out;
  std::istringstream in(data.substr(uel.size()));
  std::string line;
  while (std::getline(in, line)) {
    // The match is exact and getline strips only the line feed, so a line ending in a carriage
    // return would not stop the loop.
    if (line == "@PJL ENTER LANGUAGE = POSTSCRIPT") return out;
    out.push_back(line);
  }
  // The data ran out before the PostScript switch, so the lines gathered so far are dropped.
  return {};
}

std::string InstallPaths::modelFolder(const std::string& model) const {
  std::string path = modelDirFormat;
  // With "M7", "/a/%@/b/%@" becomes "/a/M7/b/M7".
  for (size_t at = path.find("%@"); at != std::string::npos; at = path.find("%@", at + 1))
    path.replace(at, 2, model);
  return path;
}

InstallPaths installPaths() {
  InstallPaths p;
  p.filterDir = veldora::paths::kCupsFilterDir;
  p.binDir = E2E_BINDIR;
  p.ppdDir = veldora::paths::kPpdDir;
  p.modelDirFormat = veldora::paths::kModelDirFormat;
  p.rendererResources = veldora::paths::kRendererResources;
  return p;
}

// Only a reference to dir is kept, so the TempDir must outlive this object.
SampleQueues::SampleQueues(const testsupport::TempDir& dir, const std::string& stagingDir)
    : dir_(dir), tree_(stagingDir.empty() ? dir.file("install") : stagingDir), cupsd_(dir) {}

bool SampleQueues::installFilters(std::string* why) {
  InstallPaths paths = installPaths();
  for (const char* filter :
       {"psjobfilter", "pjlwrapfilter", "psfinisher", "devcmdfilter", "monopdffilter"}) {
    std::string staged = tree_.staged(paths.filterDir + "/" + filter);
    if (!testsupport::fileExists(staged)) return fail(why, "not installed: " + staged);
    cupsd_.addFilter(filter, staged);
  }
  // A filter built with the address sanitizer would report libcups's own
  // leak (its PPD cache in cupsMarkOptions) and fail the job.
#if E2E_SANITIZED
  cupsd_.addFile("lsan.supp", testsupport::readFile(E2E_LSAN_SUPPRESSIONS), 0644);
  cupsd_.setEnv("LSAN_OPTIONS", "suppressions=" + cupsd_.path("lsan.supp"));
#endif
  return true;
}

bool SampleQueues::start(std::string* why) {
  if (!testsupport::enterPrivateNetNamespace(why)) return false;
  if (!tree_.install(E2E_CMAKE, E2E_BUILD_DIR, why)) return false;
  InstallPaths paths = installPaths();
  // The part before the first "%@" is a real folder that covers the folders of all models:
  // "/a/%@/b" gives "/a/".
  std::string modelRoot = paths.modelDirFormat.substr(0, paths.modelDirFormat.find("%@"));
  // monopdffilter starts renderer from the bin folder.
  if (!tree_.showAtInstallPaths({modelRoot, paths.ppdDir, paths.binDir}, why)) return false;
  // devcmdfilter logs while the diagnostics switch exists; the machine's
  // own switch is not the test's.
  if (!tree_.hide(veldora::paths::kStartLog, why)) return false;
  if (!installFilters(why)) return false;

  std::string backend = testsupport::readFile(E2E_KEEP_BACKEND);
  cupsd_.addFile("bin/backend/keep", backend);
  cupsd_.addFile("bin/backend/usb", backend);
  // npa-sim is a backend under any name but its own.
  cupsd_.addFile("bin/npasim", testsupport::readFile(NPA_SIM_PROGRAM));
  cupsd_.setEnv("VELDORA_PRINTER_OUT", cupsd_.path("out"));
  cupsd_.setEnv("VELDORA_SIM_BACKEND", cupsd_.path("bin/npasim"));
  // This is the file simulatorLog reads, so the two paths must stay the same.
  cupsd_.setEnv("NPASIM_LOG", cupsd_.path("out/npasim.log"));

  std::string error;
  if (!cupsd_.start(error)) return fail(why, error);
  // The queues are made from the PPDs at their installed place.
  if (!cupsd_.addQueue("m7", "keep://m7", paths.ppdDir + "/veldora-tarvix-m7.ppd", error) ||
      !cupsd_.addQueue("t9", simulatedT9(), paths.ppdDir + "/veldora-tarvix-t9.ppd", error))
    return fail(why, "lpadmin: " + error);
  return true;
}

bool SampleQueues::addFinishingQueue(std::string* why) {
  std::string error;
  if (!cupsd_.addQueue("t9fin", simulatedT9(),
                       installPaths().ppdDir + "/veldora-tarvix-t9-finishing.ppd", error))
    return fail(why, "lpadmin: " + error);
  return true;
}

int SampleQueues::print(const std::string& queue, const std::vector<std::string>& lpArgs,
                        const std::string& file, std::string* why) const {
  int job = cupsd_.submit(queue, file, lpArgs, why);
  if (job < 0) return -1;
  // The closing bracket keeps job 1 from matching the line of job 11.
  std::string done = "[Job " + std::to_string(job) + "] Job completed.";
  // An idle queue alone proves nothing, since a failed job leaves it idle too; the log line
  // decides.
  if (!cupsd_.idle(queue, 60) || cupsd_.jobLog().find(done) == std::string::npos) {
    fail(why, "job " + std::to_string(job) + " did not complete:\n" + cupsd_.jobLog());
    return -1;
  }
  return job;
}

std::string SampleQueues::printerDataPath(const std::string& queue, int job) const {
  return cupsd_.path("out/" + queue + "-" + std::to_string(job) + ".prn");
}

std::string SampleQueues::printerData(const std::string& queue, int job) const {
  std::string path = printerDataPath(queue, job);
  return testsupport::fileExists(path) ? testsupport::readFile(path) : std::string();
}

bool SampleQueues::runCommands(const std::vector<std::string>& commands, std::string* why,
                               const std::string& queue) const {
  std::string text = "#CUPS-COMMAND\n";
  for (const std::string& c : commands) text += c + "\n";
  std::string file = dir_.file("commands");
  testsupport::writeFile(file, text);
  // Taken before the job is submitted, because the PPD may already be rewritten when print
  // returns.
  std::string before = cupsd_.queuePpd(queue);
  if (print(queue, {}, file, why) < 0) return false;
  bool configures = false;
  for (const std::string& c : commands) configures = configures || c == "AutoConfigure";
  if (!configures) return true;
  // The scheduler rewrites the PPD as the job ends.
  for (int i = 0; i < 50 && cupsd_.queuePpd(queue) == before; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // The loop also ends after 50 waits of 100 ms, about five seconds, so the PPD is compared once
  // more. An AutoConfigure that leaves the PPD as it was therefore counts as a failure.
  if (cupsd_.queuePpd(queue) == before)
    return fail(why, "the PPD did not change:\n" + cupsd_.jobLog());
  return true;
}

std::string SampleQueues::simulatorLog() const {
  std::string path = cupsd_.path("out/npasim.log");
  return testsupport::fileExists(path) ? testsupport::readFile(path) : std::string();
}

}  // namespace e2e
