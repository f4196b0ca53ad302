// The manual-duplex pre-pass: copies the job into an intermediate file that
// then takes the place of the input.
#pragma once
#include <cstdio>
#include <string>

namespace psfinisher {

// Returns 0 on success, 1 when the output file cannot be created or not
// everything could be written to it (the file is then removed). The input
// stays open for the caller; the output file is closed.
int manualBookletOrder(FILE* input, const std::string& outputPath, int instructionPage,
                       int blankPage, int pages, int numberUp);

}  // namespace psfinisher
