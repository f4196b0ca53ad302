// The job ticket of a family of panes: where it keeps the choices the
// controls make, always together with their mark in the host's PPD record
// (so the host's conflict checks and later option records see the current
// choice). The mono panes keep them in the per-printer settings dictionary;
// each family's library defines the two primitives below, the rest is
// shared.
#pragma once
#include <string>

#include "ControlData.h"
#include "CoreContext.h"
#include "PPDUIOption.h"

namespace panelib {

// Family primitives. Stores value under key and marks it in the PPD unless
// marked: 0, or -1 when nothing was stored (no PPD record, no ticket).
int PDECustomSetJobTicketPPDDict(SessionRecord* record, const std::string& key,
                                 const std::string& value);
// The string under key: 0, or -1 when there is none.
int PDECustomGetJobTicketPPDDict(SessionRecord* record, const std::string& key, std::string* value);

// The choice at index (0 .. count - 1) under the option's keyword; keyword
// and choice are ASCII of at most 254 bytes, or nothing is stored.
int UpdateTicketWithPPDOption(SessionRecord* record, const _PPDUIOption* option, int index);
// The row's current choice under the row's key (the row's record, or one
// made for the key); the record's current index follows it. Key and choice
// are UTF-8 of 1 to 40 bytes, or nothing is stored.
int PDECustomSetJobTicketWithArgument(PDEControlData* row, SessionRecord* record);

}  // namespace panelib
