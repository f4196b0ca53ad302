// pjlwrapfilter's entry: the CUPS filter arguments (job-id user title
// copies options [file]), the PPD named by "PPD", the PJL wrapper and
// header in front of the job, and the body's line rules (collate request,
// border inset, trailing Ctrl-D). Exit status 1 for a wrong argument count,
// an unreadable job file or a job that could not be read or written whole;
// 0 otherwise, also when the PPD cannot be opened or the job is empty.
#pragma once

// Where the entry writes; tests and the fuzz target point them elsewhere.
struct stPjlWrapSeams {
  int outputFd = 1;
  int errorFd = 2;
};

int iPjlWrapMain(int argc, char** argv, const stPjlWrapSeams& seams);
