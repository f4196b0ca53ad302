// Walked objects as text lines.
#include "SNMPWalkRows.h"

#include "DevQueryTypes.h"

std::string makeSNMPWalkRow(const std::string& oid, const std::string& value) {
  std::string row = oid + "=";
  for (char c : value)
    if (c != '\n' && c != '\r') row += c;
  return row + "\n";
}

bool splitSNMPWalkRow(const std::string& line, std::string& oid, std::string& value) {
  size_t equals = line.find('=');
  if (equals == std::string::npos) return false;
  oid = line.substr(0, equals);
  value = line.substr(equals + 1);
  return true;
}

void markSNMPWalkIncomplete(Data& answer) {
  answer.setErrorCode(NO_RESPONSE);
}

bool isSNMPWalkComplete(const Data& answer) {
  return answer.getErrorCode() == 0;
}
