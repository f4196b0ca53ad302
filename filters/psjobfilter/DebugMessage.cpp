// psjobfilter's diagnostic sink.
#include "psjobfilter/DebugMessage.h"

void vDebugMessage(const char* /*format*/, ...) {}
