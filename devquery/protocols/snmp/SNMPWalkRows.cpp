// Walked objects as text lines.
#include "SNMPWalkRows.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "DevQueryTypes.h"

std::string makeSNMPWalkRow(const std::string& oid, const std::string& value) {
  std::string row = oid + "=";
  for (char c : value)
    if (c != '\n' && c != '\r') row += c;
  return row + "\n";
}

// Splitting at the first "=" lets the value hold more of them: ".1.3.6=x=y" gives "x=y". On false,
// oid and value keep what they held.
bool splitSNMPWalkRow(const std::string& line, std::string& oid, std::string& value) {
  size_t equals = line.find('=');
  if (equals == std::string::npos) return false;
  oid = line.substr(0, equals);
  value = line.substr(equals + 1);
  return true;
}

namespace {

std::vector<std::string> components(const std::string& oid) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(oid);
  // Empty parts are skipped, so a leading dot makes no difference. Leading zeros go but the last
  // digit always stays: "007" becomes "7" and "000" becomes "0".
  while (std::getline(in, part, '.'))
    if (!part.empty())
      parts.push_back(part.substr(std::min(part.find_first_not_of('0'), part.size() - 1)));
  return parts;
}

// Digit strings without leading zeros compare as numbers by length first.
int compareComponent(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  int order = a.compare(b);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace

int compareSNMPOIDs(const std::string& a, const std::string& b) {
  std::vector<std::string> left = components(a), right = components(b);
  // The first differing sub-identifier decides; the number of parts counts only when all shared
  // ones are equal.
  for (size_t i = 0; i < left.size() && i < right.size(); ++i)
    if (int order = compareComponent(left[i], right[i])) return order;
  if (left.size() == right.size()) return 0;
  return left.size() < right.size() ? -1 : 1;
}

void markSNMPWalkIncomplete(Data& answer) {
  answer.setErrorCode(NO_RESPONSE);
}

// Any error code other than 0 reads as incomplete, not just the one set by markSNMPWalkIncomplete.
bool isSNMPWalkComplete(const Data& answer) {
  return answer.getErrorCode() == 0;
}
