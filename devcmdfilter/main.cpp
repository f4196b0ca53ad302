// devcmdfilter's process entry.
#include "DevCmdFilter.h"

int main(int argc, char* argv[]) {
  return devcmdfilterMain(argc, argv);
}
