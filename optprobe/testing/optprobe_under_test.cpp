// optprobe as the tests start it: the installed program's run, with the
// trace marker taken from OPTPROBE_TEST_STARTLOG and the log folder from
// OPTPROBE_TEST_LOGDIR instead of "/tmp/startlog" and "/tmp/", so a test
// never touches the real ones. Never installed.
#include <cstdlib>

#include "LogSettings.h"
#include "OptProbe.h"

int main(int argc, char* argv[]) {
  const char* marker = std::getenv("OPTPROBE_TEST_STARTLOG");
  const char* logDir = std::getenv("OPTPROBE_TEST_LOGDIR");
  LogSettings::setStartLogPathForTesting(marker && *marker ? marker : "/nonexistent/startlog");
  return optprobeMain(argc, argv, logDir && *logDir ? logDir : "/nonexistent/");
}
