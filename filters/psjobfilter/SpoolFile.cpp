// The spool files of a job that needs a post-pass.
#include "psjobfilter/SpoolFile.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

#include "psjobfilter/DebugMessage.h"

int giSpoolHandle = -1;
std::string cpSpoolFileAwithPID;
std::string cpSpoolFileBwithPID;
PsWriter* gpSpoolFileA = nullptr;

namespace {

std::unique_ptr<PsWriter> gSpoolWriter;
bool gSpoolFailed = false;

// Copies of the paths that a signal handler may unlink.
constexpr size_t kSignalPathMax = 4096;
char gSignalPathA[kSignalPathMax];
char gSignalPathB[kSignalPathMax];

void removeOnSignal(int sig) {
  if (gSignalPathA[0]) unlink(gSignalPathA);
  if (gSignalPathB[0]) unlink(gSignalPathB);
  signal(sig, SIG_DFL);
  raise(sig);
}

void keepForSignal(char* dst, const std::string& path) {
  dst[0] = '\0';
  if (path.size() < kSignalPathMax) std::memcpy(dst, path.c_str(), path.size() + 1);
}

void installSignalCleanup() {
  keepForSignal(gSignalPathA, cpSpoolFileAwithPID);
  keepForSignal(gSignalPathB, cpSpoolFileBwithPID);
  // The print system ends a cancelled job's filters with SIGTERM.
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) signal(sig, removeOnSignal);
}

std::string tempFolder() {
  const char* dir = getenv("TMPDIR");
  return (dir && *dir) ? dir : "/tmp";
}

// mkstemp on the template; the path becomes the file's name. -1 on failure
// (the path is then emptied).
int makeUnique(std::string* path) {
  std::vector<char> name(path->begin(), path->end());
  name.push_back('\0');
  int fd = mkostemp(name.data(), O_CLOEXEC);
  *path = fd >= 0 ? std::string(name.data()) : std::string();
  return fd;
}

}  // namespace

void vCreateSpoolFileName() {
  std::string stem = tempFolder() + "/pstoMacRud2Spool";
  std::string suffix = ".tmp." + std::to_string(getpid()) + ".XXXXXX";
  cpSpoolFileAwithPID = stem + "A" + suffix;
  cpSpoolFileBwithPID = stem + "B" + suffix;
}

void vCreateSpoolFile() {
  vCreateSpoolFileName();
  gSpoolFailed = false;
  giSpoolHandle = makeUnique(&cpSpoolFileAwithPID);
  int fdB = makeUnique(&cpSpoolFileBwithPID);
  if (fdB >= 0) close(fdB);
  installSignalCleanup();
  if (giSpoolHandle < 0 || fdB < 0) {
    vDebugMessage("ERROR: unable to open print file.");
    if (giSpoolHandle >= 0) close(giSpoolHandle);
    giSpoolHandle = -1;
    gSpoolFailed = true;
    return;
  }
  gSpoolWriter.reset(new PsWriter(giSpoolHandle, false, PsWriter::Mode::kWholeBlocks));
  gpSpoolFileA = gSpoolWriter.get();
}

void vReserveSpoolFile(int64_t bytes) {
  // The file's size stays what is written (the scan reads to its end); a
  // failed reservation (no room, no support) leaves the writes to report.
  if (giSpoolHandle >= 0 && bytes > 0) {
    (void)fallocate(giSpoolHandle, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes));
  }
}

void vCloseSpoolFile() {
  if (gSpoolWriter) {
    if (!gSpoolWriter->flush()) gSpoolFailed = true;
    gSpoolWriter.reset();
  }
  gpSpoolFileA = nullptr;
  if (giSpoolHandle >= 0 && close(giSpoolHandle) != 0) gSpoolFailed = true;
  giSpoolHandle = -1;
}

bool bSpoolFileFailed() {
  return gSpoolFailed || (gpSpoolFileA && gpSpoolFileA->failed());
}

void vWriteSpoolFile(const void* data, size_t length) {
  if (gpSpoolFileA) gpSpoolFileA->write(data, length);
}

int iOpenSpoolFileForReading(const std::string& path) {
  if (path.empty()) return -1;
  return open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

int iOpenSpoolFileForWriting(const std::string& path) {
  if (path.empty()) return -1;
  return open(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
}

void vRemoveSpoolFiles() {
  vCloseSpoolFile();
  if (!cpSpoolFileAwithPID.empty()) unlink(cpSpoolFileAwithPID.c_str());
  if (!cpSpoolFileBwithPID.empty()) unlink(cpSpoolFileBwithPID.c_str());
  cpSpoolFileAwithPID.clear();
  cpSpoolFileBwithPID.clear();
  gSignalPathA[0] = '\0';
  gSignalPathB[0] = '\0';
}
