// optprobe, the auto-setup tool of the mono series: asks the device at a
// URI which options are installed (NPA straight over USB for usb URIs,
// SNMP otherwise) and prints the queue's PPD with the defaults of its
// installable options rewritten.
#pragma once
#include <string>

#include "DevQueryTypes.h"

// Where the trace goes while "/tmp/startlog" exists: this folder plus
// "optprobe".
inline constexpr const char* kOptprobeLogDir = "/tmp/";

// The body of main: the device URI and the PPD path, further arguments
// ignored. 0 after a run that printed the PPD; 1 when an argument is
// missing or empty (nothing is written) or when the PPD could not be
// printed whole (an "ERROR: " line says why). logDir ends with "/".
int optprobeMain(int argc, char* argv[], const std::string& logDir = kOptprobeLogDir);

// Runs one request for the URI and prints the rewritten PPD: 0 when it was
// printed, -1 after writing the "ERROR: " line.
int process(std::string uri, std::string ppdPath, RequestType type);
