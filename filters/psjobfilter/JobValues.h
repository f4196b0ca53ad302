// The job's values that the entry reads once from the options and the
// system version, and hands to the line pass and the post-passes.
#pragma once

struct stJobValues {
  bool tablesLoaded = false;  // the job-ticket tables came from the model's file
  bool spooling = false;      // a post-pass rebuilds the job from the spool file
  bool below1050 = false;     // the system version compares below 10.5.0
  bool layoutNup = false;     // only read below 10.5.0
  bool rotate180 = false;
  int booklet = 0;
  int borderType = 0;
  int nupFaces = 1;
  int poster = 0;
};
