// The text that an SNMP walk hands to the parser: one line per object, the
// OID text, "=" and the value text, in the order the walk delivered them.
// A walk that did not reach the end of its table says so on the answer, and
// the parser then leaves that table out.
#pragma once
#include <string>

#include "Data.h"

// One line, line feed included; the value's CR and LF are dropped so that
// one object stays one line.
std::string makeSNMPWalkRow(const std::string& oid, const std::string& value);
// The OID before the first "=" and the rest; false when there is no "=".
bool splitSNMPWalkRow(const std::string& line, std::string& oid, std::string& value);

// Orders OID texts by their sub-identifiers as numbers (".1.3.6.2" before
// ".1.3.6.10"; a prefix before what extends it): -1, 0 or 1. A walk ends
// when an answer's OID does not come after the one asked for.
int compareSNMPOIDs(const std::string& a, const std::string& b);

// Carried in the answer's error code, which nothing else uses.
void markSNMPWalkIncomplete(Data& answer);
bool isSNMPWalkComplete(const Data& answer);
