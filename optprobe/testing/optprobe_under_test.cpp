// optprobe as the tests start it: the installed program's run, with the
// trace marker taken from OPTPROBE_TEST_STARTLOG, the log folder from
// OPTPROBE_TEST_LOGDIR and the package's configuration file (the SNMP
// community) from OPTPROBE_TEST_CONF instead of "/tmp/startlog", "/tmp/"
// and the installed file, so a test never touches the real ones. Never
// installed.
#include <cstdlib>

#include "LogSettings.h"
#include "OptProbe.h"
#include "SNMPCommunity.h"

namespace {

const char* fromEnv(const char* name, const char* otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? value : otherwise;
}

}  // namespace

int main(int argc, char* argv[]) {
  LogSettings::setStartLogPathForTesting(
      fromEnv("OPTPROBE_TEST_STARTLOG", "/nonexistent/startlog"));
  setDevQueryConfPathForTesting(fromEnv("OPTPROBE_TEST_CONF", "/nonexistent/devquery.conf"));
  return optprobeMain(argc, argv, fromEnv("OPTPROBE_TEST_LOGDIR", "/nonexistent/"));
}
