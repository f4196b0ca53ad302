// Walk lines to rows.
#include "SNMPWalkParserBase.h"

#include <climits>

#include "Data.h"
#include "LeadingDecimal.h"
#include "Logger.h"
#include "SNMPWalkRows.h"

// Splits a walk's text into lines and stores each value under the last number of its OID, giving
// derived parsers rows to read by position. Repeated parseData calls add to the same rows, and the
// option and supply queries answer -1 unless overridden.
SNMPWalkParserBase::SNMPWalkParserBase(SNMPParser* front) : SNMPParserBase(front) {}

SNMPWalkParserBase::~SNMPWalkParserBase() = default;

int SNMPWalkParserBase::parseData(Data* answer, CommandID) {
  Logger log("SNMPWalkParserBase", "parseData");
  if (!answer) return -1;
  std::string text;
  if (answer->get() && answer->size() > 0)
    text.assign(reinterpret_cast<const char*>(answer->get()), static_cast<size_t>(answer->size()));
  size_t start = 0;
  while (start < text.size()) {
    size_t stop = text.find('\n', start);
    if (stop == std::string::npos) stop = text.size();
    std::string oid, value;
    if (splitSNMPWalkRow(text.substr(start, stop - start), oid, value)) {
      // An OID ending in ".4.1.2" goes to row 2; the column and instance before it are dropped, so
      // only arrival order tells the columns apart.
      size_t dot = oid.rfind('.');
      if (dot != std::string::npos) insertSNMPResponse(readNumber(oid.substr(dot + 1)), value);
    }
    // Without a final newline, stop is the text's size, so this moves past the end and stops the
    // loop.
    start = stop + 1;
  }
  parseStatus = 0;
  return 0;
}

int SNMPWalkParserBase::getFixedIDOptionMap(const std::map<std::string, int>&, OptionMap&) {
  return -1;
}

int SNMPWalkParserBase::isFlashInstalled() {
  return -1;
}

int SNMPWalkParserBase::isDuplexerInstalled() {
  return -1;
}

int SNMPWalkParserBase::getSupplyInfo(SupplyList&) {
  return -1;
}

int SNMPWalkParserBase::derive() {
  derived = true;
  return 0;
}

int SNMPWalkParserBase::deriveDependancies() {
  return 0;
}

int SNMPWalkParserBase::insertSNMPResponse(int row, const std::string& value) {
  // The first value creates the row. A column the device left out is not padded, so later values
  // move down one position.
  snmpOIDResponse[row].push_back(value);
  return 0;
}

int SNMPWalkParserBase::readNumber(const std::string& text) {
  long long value = leadingDecimal(text);
  // 2147483648 gives 0 instead of wrapping to a negative number.
  return value > INT_MAX || value < INT_MIN ? 0 : static_cast<int>(value);
}

std::string SNMPWalkParserBase::valueAt(const Row& row, size_t position) {
  // Position 0 must be refused first, because the unsigned subtraction would wrap.
  return position >= 1 && position <= row.size() ? row[position - 1] : std::string();
}
