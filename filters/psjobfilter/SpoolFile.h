// The spool files of a job that needs a post-pass. A holds the whole first
// pass; B is the booklet pass's intermediate. Both are made with mkstemp in
// the print system's temporary folder ($TMPDIR), mode 0600, named
// "pstoMacRud2SpoolA.tmp." / "pstoMacRud2SpoolB.tmp." with the process id
// and a unique suffix, and removed at exit (also when the job is cancelled
// with a signal).
#pragma once
#include <string>

#include "common/PsWriter.h"

// Descriptor of spool file A, -1 until created.
extern int giSpoolHandle;
// The two paths, empty until made.
extern std::string cpSpoolFileAwithPID;
extern std::string cpSpoolFileBwithPID;
// Buffered writer on spool file A while it is open, else null.
extern PsWriter* gpSpoolFileA;

// The path templates for this process.
void vCreateSpoolFileName();
// Creates both files and opens A for writing. When that fails giSpoolHandle
// stays -1 (the job cannot be spooled).
void vCreateSpoolFile();
// Reserves room for about bytes in A (the size of the job's file): a
// file system that allocates as it is written costs much more a page.
// Nothing changes when the file system cannot reserve.
void vReserveSpoolFile(int64_t bytes);
// Flushes and closes A.
void vCloseSpoolFile();
// True when creating, writing or closing A failed.
bool bSpoolFileFailed();
// Bytes straight to spool file A.
void vWriteSpoolFile(const void* data, size_t length);
// Opens a spool file for reading without following links; -1 on failure.
int iOpenSpoolFileForReading(const std::string& path);
// Opens a spool file made by vCreateSpoolFile (the booklet pass's B) for
// writing it anew, without following links; -1 on failure.
int iOpenSpoolFileForWriting(const std::string& path);
// Closes A if open and removes both files; forgets the paths.
void vRemoveSpoolFiles();
