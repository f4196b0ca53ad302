// The auto-setup tool's entry and its request driver. A PPD that cannot be
// printed whole is a failure the caller can see (exit status, "ERROR: "
// line), so nobody installs an empty or cut PPD for the queue.
#include "OptProbe.h"

#include <cstdio>
#include <memory>

#include "IWriter.h"
#include "LogSettings.h"
#include "Logger.h"
#include "PPDFileModifier.h"
#include "Protocol.h"
#include "ProtocolFactory.h"
#include "RequestDriver.h"
#include "UriMasking.h"
#include "WriterFactory.h"

namespace {

std::string whyNotPrinted(IWriter& writer) {
  auto* modifier = dynamic_cast<PPDFileModifier*>(&writer);
  if (modifier && !modifier->getReadError().empty()) return modifier->getReadError();
  return "Unable to write the PPD to standard output";
}

}  // namespace

int process(std::string uri, std::string ppdPath, RequestType type) {
  Logger log("Autoconfigure", "process");
  std::string failure;
  try {
    std::unique_ptr<Protocol> protocol(
        ProtocolFactory::CreateProtocol(type, STANDALONE_EXECUTION, uri));
    std::unique_ptr<IWriter> writer(WriterFactory::createWriter(ppdPath));
    if (!protocol)
      failure = "No connection to the device";
    else if (runRequest(*protocol, type, *writer) != 0)
      failure = whyNotPrinted(*writer);
  } catch (...) {
    failure = "The request failed";
  }
  if (failure.empty()) return 0;
  log.Log("ERROR = %s", failure.c_str());
  std::fprintf(stderr, "ERROR: %s\n", failure.c_str());
  std::fflush(stderr);
  return -1;
}

int optprobeMain(int argc, char* argv[], const std::string& logDir) {
  LogSettings::initialize(true, "optprobe", logDir);
  int status = 1;
  {
    Logger log("Autoconfigure", "Main...Latest");
    std::string uri, ppdPath;
    if (argc >= 3) {
      uri = argv[1] ? argv[1] : "";
      ppdPath = argv[2] ? argv[2] : "";
    }
    log.Log("Device URI = %s", maskURIUserInfo(uri).c_str());
    log.Log("PPD File Path = %s", ppdPath.c_str());
    if (!uri.empty() && !ppdPath.empty())
      status = process(uri, ppdPath, AUTO_CONFIGURE) == 0 ? 0 : 1;
    else
      log.Log("%s", "PPD File Path or Device URI are not correct");
    log.LogReturn();
  }
  LogSettings::deleteInstatnce();
  return status;
}
