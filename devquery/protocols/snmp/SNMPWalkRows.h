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

// Carried in the answer's error code, which nothing else uses.
void markSNMPWalkIncomplete(Data& answer);
bool isSNMPWalkComplete(const Data& answer);
