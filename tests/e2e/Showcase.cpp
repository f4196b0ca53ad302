// The showcase of the README's first command: the package installed into
// OUT/install (DESTDIR) and run by a private CUPS scheduler with the two
// sample queues. It prints the sample jobs, runs AutoConfigure and
// ReportLevels against the simulated USB printer, copies what came out
// into OUT and says where it is, then stops the scheduler.
//   veldora-showcase OUT
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "SampleQueues.h"
#include "support/Files.h"
#include "support/Ghostscript.h"
#include "support/TempDir.h"
#include "support/Text.h"

namespace {

// Runs the two sample jobs and one command job on the sample queues, saves the results in OUT and
// prints a readable account of them. main checks the argument and the user, starts the queues, and
// then hands the same SampleQueues object to printJob for each entry of the job table and to
// configure. A failed step prints its reason and the later steps still run, so the exit status is
// settled only at the end. The scheduler must keep running until configure has read the queue's
// PPD and attributes.
struct SampleJob {
  const char* queue;
  const char* what;
  std::vector<std::string> lpArgs;
};

// The arguments are flat pairs that go to lp as they stand, so each "-o" must be followed directly
// by its name=value string. The queue names must be ones that SampleQueues::start adds.
const std::vector<SampleJob> kJobs = {
    {"m7",
     "colour, 2-up, secure print with e-mail notice and printer-collated copies",
     {"-o", "number-up=2", "-o", "com.apple.print.JobInfo.PMJobName=Quarterly", "-o",
      "OutputMethod=Secure", "-o", "SecureName=" + testsupport::hexText("pat"), "-o",
      "SecureKey=" + testsupport::hexText("2468"), "-o", "SendEMail=True", "-o",
      "EmailAddress=" + testsupport::hexText("ops@example.com"), "-o", "VDCollate=True", "-o",
      "com.apple.print.PrintSettings.PMCopies..n.=2"}},
    {"t9",
     "mono, job accounting and secure print",
     {"-o", "com.apple.print.JobInfo.PMJobName=Payroll", "-o", "VDTolvern=True", "-o",
      "xq.veldora.printers.T9.userName=" + testsupport::hexText("Pat Jones"), "-o",
      "xq.veldora.printers.T9.sectionName=" + testsupport::hexText("Finance"), "-o",
      "VDPrintMode=Secure", "-o",
      "xq.veldora.printers.T9.secureKey=" + testsupport::hexText("2468")}},
};

// A failed copy is printed but not returned, so it does not turn a completed job into a failed
// one. Overwriting lets the showcase run again into the same OUT.
void copyOut(const std::string& from, const std::string& to) {
  std::error_code ec;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) std::printf("  (could not copy %s: %s)\n", from.c_str(), ec.message().c_str());
}

std::vector<std::string> linesWith(const std::string& text, const std::string& part) {
  std::vector<std::string> out;
  for (const std::string& line : testsupport::lines(text))
    if (line.find(part) != std::string::npos) out.push_back(line);
  return out;
}

// The hold key of a PJL line as one "*" a character, so the screen never
// shows it.
std::string masked(std::string line) {
  // Lines without the word pass through untouched, so the rest of the header stays readable.
  if (line.find("HOLDKEY") == std::string::npos) return line;
  size_t open = line.find('"');
  size_t close = line.rfind('"');
  if (open == std::string::npos || close <= open) return line;
  // Everything between the first and the last quote is replaced and the quotes stay, so "abcd"
  // shows as "****" and the length remains visible.
  for (size_t i = open + 1; i < close; ++i) line[i] = '*';
  return line;
}

bool printJob(const e2e::SampleQueues& queues, const SampleJob& job, const std::string& out) {
  std::string why;
  // The id is -1 on failure and is printed as such before the reason follows.
  int id = queues.print(job.queue, job.lpArgs, e2e::sampleJob(), &why);
  std::printf("-- %s job %d (%s)\n", job.queue, id, job.what);
  if (id < 0) {
    std::printf("%s\n", why.c_str());
    return false;
  }
  std::string data = queues.printerData(job.queue, id);
  std::string saved = out + "/" + job.queue + "-job" + std::to_string(id) + ".prn";
  copyOut(queues.printerDataPath(job.queue, id), saved);
  std::printf("PJL job header (hold key shown masked here; the printer data holds it):\n");
  for (const std::string& line : e2e::pjlHeader(data)) std::printf("  %s\n", masked(line).c_str());
  // The PJL is stripped first so that Ghostscript gets the PostScript alone. The count is only
  // shown and does not affect the result.
  int sheets = testsupport::gsPageCount(testsupport::stripPjl(data));
  std::printf("%d sheet(s) of the 4-page sample through Ghostscript\n  -> %s\n", sheets,
              saved.c_str());
  return true;
}

bool configure(const e2e::SampleQueues& queues, const std::string& out) {
  // Has to be read before the command job, which changes this very PPD; the comparison below needs
  // the old state.
  std::string before = queues.cupsd().queuePpd("t9");
  std::string why;
  std::printf("-- t9 command job: AutoConfigure, ReportLevels (simulated T9 on USB)\n");
  if (!queues.runCommands({"AutoConfigure", "ReportLevels"}, &why)) {
    std::printf("%s\n", why.c_str());
    return false;
  }
  std::string after = queues.cupsd().queuePpd("t9");
  testsupport::writeFile(out + "/t9.ppd", after);
  std::printf("installable-option defaults the scheduler changed in the queue's PPD:\n");
  // Whole lines are compared, so a default that went from False to True is listed once, with its
  // new value.
  std::vector<std::string> old = linesWith(before, "*DefaultOpt");
  for (const std::string& line : linesWith(after, "*DefaultOpt"))
    if (std::find(old.begin(), old.end(), line) == old.end()) std::printf("  %s\n", line.c_str());
  std::printf("  -> %s/t9.ppd\n", out.c_str());
  std::string markers;
  // These come from the running scheduler, not from the saved PPD.
  for (const std::string& line : linesWith(queues.cupsd().printerAttributes("t9"), "marker-"))
    markers += line + "\n";
  testsupport::writeFile(out + "/t9-markers.txt", markers);
  std::printf("marker attributes of the t9 queue:\n%s  -> %s/t9-markers.txt\n", markers.c_str(),
              out.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: veldora-showcase OUT\n");
    return 2;
  }
  const std::string out = std::filesystem::absolute(argv[1]).lexically_normal().string();
  // Checked before anything is created, so a run without root leaves no OUT folder behind. It ends
  // with 0 because a skipped showcase is not a failed one.
  if (geteuid() != 0) {
    std::printf(
        "The CUPS showcase needs root: it starts a private scheduler in network and\n"
        "mount namespaces of its own. Skipped.\n");
    return 0;
  }
  std::filesystem::create_directories(out);
  testsupport::TempDir dir;
  // Declared after dir, so it is destroyed first and its reference to dir stays valid. The
  // installation goes under OUT and so is not part of the temporary folder.
  e2e::SampleQueues queues(dir, out + "/install");
  std::string why;
  if (!queues.start(&why)) {
    std::printf("the scheduler did not start: %s\n", why.c_str());
    return 1;
  }
  e2e::InstallPaths paths = e2e::installPaths();
  std::printf(
      "installed with DESTDIR=%s/install:\n  filters in %s, renderer and optprobe in %s,\n"
      "  PPDs in %s,\n  the M7 job-ticket tables in %s/Plist\n",
      out.c_str(), paths.filterDir.c_str(), paths.binDir.c_str(), paths.ppdDir.c_str(),
      paths.modelFolder("M7").c_str());
  std::printf(
      "private cupsd on %s with the queues m7 (psjobfilter) and t9 (pjlwrapfilter,\n"
      "devcmdfilter), made from the installed PPDs\n",
      queues.cupsd().server().c_str());
  bool ok = true;
  // printJob stands on the left of && so that it runs even when an earlier job has failed; the
  // other way round, the first failure would skip the rest.
  for (const SampleJob& job : kJobs) ok = printJob(queues, job, out) && ok;
  ok = configure(queues, out) && ok;
  queues.cupsd().stop();
  std::printf("scheduler stopped\n");
  return ok ? 0 : 1;
}
