// psjobfilter's entry: the CUPS filter arguments (job-id user title copies
// options [file]), the PPD named by "PPD", the line pass over the job and,
// for a spooled job, its post-pass. Exit status 1 for a wrong argument
// count, an unreadable job file or a job that could not be written whole
// (the print system then stops or retries it); 0 otherwise.
#pragma once
#include <string>

#include "veldora/InstallPaths.h"

// Where the entry finds the installation's files; tests point them into
// their own folders.
struct stFilterSeams {
  std::string systemVersionPlist = veldora::paths::kSystemVersionPlist;
  std::string modelDirFormat = veldora::paths::kModelDirFormat;
  int outputFd = 1;
  int errorFd = 2;
};

int iFilterMain(int argc, char** argv, const stFilterSeams& seams);
