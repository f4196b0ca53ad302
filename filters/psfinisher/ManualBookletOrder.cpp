// The manual-duplex pre-pass. For now it copies the job line by line; the
// mode switches and the N-up placement fix come in per line at the marked
// place.
#include "ManualBookletOrder.h"

#include "PsLineReader.h"
#include "TempFiles.h"

namespace psfinisher {

int manualBookletOrder(FILE* input, const std::string& outputPath, int, int, int, int) {
  FilePtr output = createPrivateFile(outputPath);
  if (!output) {
    fprintf(stderr, "ERROR: Unable to create necessary file.\n");
    return 1;
  }
  PsLineReader reader(input);
  std::string line;
  while (reader.next(line)) {
    // The page rules go here.
    fwrite(line.data(), 1, line.size(), output.get());
  }
  return 0;
}

}  // namespace psfinisher
