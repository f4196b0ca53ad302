// devcmdfilter as the tests start it: the installed program's run, with the
// trace marker taken from DEVCMDFILTER_TEST_STARTLOG instead of the fixed
// "/tmp/startlog", so a test never touches the real one. Never installed.
#include <cstdlib>

#include "DevCmdFilter.h"
#include "LogSettings.h"

int main(int argc, char* argv[]) {
  const char* marker = std::getenv("DEVCMDFILTER_TEST_STARTLOG");
  LogSettings::setStartLogPathForTesting(marker && *marker ? marker : "/nonexistent/startlog");
  return devcmdfilterMain(argc, argv);
}
