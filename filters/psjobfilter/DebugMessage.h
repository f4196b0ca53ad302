// psjobfilter's diagnostic sink: it takes the usage and failure texts and
// writes them nowhere, so nothing but the job reaches the print system.
#pragma once

void vDebugMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
