// panehost: the print dialog's host as a program.
#include "PanehostMain.h"

int main(int argc, char** argv) {
  return panehost::panehostMain(argc, argv);
}
