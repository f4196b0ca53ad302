// The line state that the entry keeps for the whole stream and hands to the
// line pass: one flag each, all clear at the start except bWriteLine,
// bFeatureDone, bPageCommentDue and bAtLineStart.
#pragma once

// What the output makes of a UEL in the current line (the PJL universal
// exit sequence ends the printer's PostScript).
enum : int {
  kBodyNone = 0,    // PJL of a job that brought its own: passes as it stands
  kBodyOwnPjl = 1,  // that job's PostScript: taken out, up to a UEL that begins a line
  kBodyStrict = 2,  // PostScript of a job we wrapped, or of one without PJL: taken out
};

struct stLineState {
  bool bStarted;        // the first line of the current job has been seen
  bool bJobOpened;      // the filter opened the PJL job, so it closes it
  bool bHeaderWritten;  // the table-driven PJL header is out for this job
  bool bJobNameSeen;    // an incoming "@PJL JOB NAME" line was handled
  bool bWriteLine;      // the current line is copied to the output
  bool bCreatorKnown;   // the creator filter has been identified
  bool bTitleSeen;      // "/Title" seen while the creator is pictwpstops
  bool bPagesSeen;      // a "%%Pages:" line was seen
  bool bInBinary;       // between "%%BeginBinary" and "%%EndBinary"
  bool bSetupSeen;      // the first "%%BeginSetup" has been handled
  bool bInFeature;      // inside a feature block that is being replaced
  bool bFeatureDone;    // the current block's replacement was attempted
  bool bHoldPageSetup;  // "%%BeginPageSetup" held until "cg_md begin"
  bool bAtLineStart;    // the current line begins a line (the piece before it ended one)
  int iBody;            // kBodyNone, kBodyOwnPjl or kBodyStrict

  // Fix-ups of pictwpstops output.
  bool bInNupFile;       // inside the embedded N-up procedure file
  bool bNupTrailerSeen;  // its "%%Trailer" was seen
  bool bMatrixDone;      // the page matrix line has been handled

  // Fix-ups of cgpdftops output.
  bool bEp;              // the page-end line "ep" was seen
  bool bEnd;             // the page-end line "end" was seen
  bool bRestored;        // the save object was restored
  bool bSavePending;     // the next translate/scale line is replaced
  bool bPageCommentDue;  // a page comment is to be written for the next page
  bool bAfterSave;       // a page save line was dropped on this page
  bool bPageSeen;        // a "%%Page:" line was seen on this page
  bool bInGsave;         // inside the page placement
  bool bInBorder;        // inside a border drawing
};

void vInitLineState(stLineState* state);
