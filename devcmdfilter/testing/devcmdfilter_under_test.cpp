// devcmdfilter as the tests start it: the installed program's run, with the
// trace marker taken from DEVCMDFILTER_TEST_STARTLOG instead of the fixed
// "/tmp/startlog" and the package's configuration file (the SNMP community)
// from DEVCMDFILTER_TEST_CONF instead of the installed one, so a test never
// touches either. Never installed.
#include <cstdlib>

#include "DevCmdFilter.h"
#include "LogSettings.h"
#include "SNMPCommunity.h"

int main(int argc, char* argv[]) {
  const char* marker = std::getenv("DEVCMDFILTER_TEST_STARTLOG");
  LogSettings::setStartLogPathForTesting(marker && *marker ? marker : "/nonexistent/startlog");
  const char* conf = std::getenv("DEVCMDFILTER_TEST_CONF");
  setDevQueryConfPathForTesting(conf && *conf ? conf : "/nonexistent/devquery.conf");
  return devcmdfilterMain(argc, argv);
}
