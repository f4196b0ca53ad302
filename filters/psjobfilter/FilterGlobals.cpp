// Process-wide state of psjobfilter.
#include "psjobfilter/FilterGlobals.h"

// Defines the shared state and a reset that assigns the same starting values, so a new global
// needs its value in both places.
ppd_file_t* gPpdFileT = nullptr;
int gFilterType = 0;
int giCupsBanner = 0;
int gPageCount = 0;
float xScale = 1.0f;
unsigned char xFlag = 0;
unsigned char eofFlag = 0;
PsWriter* gpStdout = nullptr;

void vResetFilterGlobals() {
  gPpdFileT = nullptr;
  gFilterType = 0;
  giCupsBanner = 0;
  gPageCount = 0;
  xScale = 1.0f;
  xFlag = 0;
  eofFlag = 0;
  gpStdout = nullptr;
}
