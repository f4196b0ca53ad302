// psjobfilter: the colour series' CUPS filter.
#include "psjobfilter/FilterMain.h"

int main(int argc, char** argv) {
  return iFilterMain(argc, argv, stFilterSeams{});
}
