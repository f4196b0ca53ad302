// devcmdfilter, the CUPS command filter of the mono series: reads a command
// file, runs one device request per "AutoConfigure" or "ReportLevels" line
// and reports the results as "PPD: " and "ATTR: " lines on standard error.
#pragma once
#include <cups/file.h>

#include <string>

#include "DevQueryTypes.h"
#include "RequestDriver.h"

// The body of main: the CUPS filter arguments (job, user, title, copies,
// options, optional command file). Always 0.
int devcmdfilterMain(int argc, char* argv[]);

class Logger;

// Runs the command lines of the file (a command file any job can bring),
// one request for each "AutoConfigure" or "ReportLevels" line; false when
// an unknown keyword ended the run.
bool runCommands(cups_file_t* file, Logger& log, int& lastResult);

// Runs one request for the device URI: -1 for an empty URI, else 0
// whatever the device answered.
int process(std::string uri, RequestType type);

// DEVICE_URI, or empty when unset.
std::string getDevURI();

// The bytes that end the command job for the device behind the URI: two
// zero bytes for an IPP device, else an NPA end-of-job packet. Empty on
// OS X 10.7 and later, where the backend ends the job itself.
std::string endOfJobBytes(const std::string& uri);
