// pjlwrapfilter: the mono series' CUPS filter that puts the accounting,
// hold and image PJL header in front of a PostScript job.
#include "pjlwrapfilter/PjlWrapMain.h"

int main(int argc, char** argv) {
  return iPjlWrapMain(argc, argv, stPjlWrapSeams{});
}
