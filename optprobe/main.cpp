// optprobe's process entry.
#include "OptProbe.h"

int main(int argc, char* argv[]) {
  return optprobeMain(argc, argv);
}
