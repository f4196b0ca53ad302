// The table-driven PJL job header.
#include "psjobfilter/PjlHeader.h"

void WritePJLHeader_TypeGeneral(char** /*argv*/, int /*numOptions*/, cups_option_t* /*options*/,
                                PsWriter* /*stream*/, stPsPjlTables* /*tables*/) {
  // Hook: the header writer fills in the items' templates here. With the
  // tables that the frame builds (no items) the header is empty.
}
