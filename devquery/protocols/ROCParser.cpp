// The options text of the ROC answer. The length byte comes from the
// device, so the text is taken only when it lies inside the answer.
#include "ROCParser.h"

#include <algorithm>
#include <climits>

#include "Data.h"
#include "LeadingDecimal.h"
#include "Logger.h"

namespace {

// As atol reads: leading blanks, a sign, decimal digits; 0 without digits.
// Saturates instead of overflowing.
long leadingNumber(const std::string& text) {
  // Where long is as wide as long long the bounds change nothing. With a 32-bit long they keep the
  // cast in range.
  return static_cast<long>(std::clamp<long long>(leadingDecimal(text), LONG_MIN, LONG_MAX));
}

// The trace prints with %d, which needs an int: 3000000000 is traced as 2147483647 while the
// stored value stays whole.
int forTrace(long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

ROCParser::~ROCParser() = default;

int ROCParser::parseData(Data* response, CommandID id) {
  Logger log("ROCParser", "parseData");
  // Passing this test means the answer reaches past offset 6, so the count byte can be read below
  // without another check.
  int valid = checkAnswer(response, id, kCountOffset, log);
  if (valid != 0) return valid;
  clearData();
  const unsigned char* bytes = response->get();
  const long size = response->size();
  log.Log("Number Of option =%d", bytes[kCountOffset]);
  // The length byte is not looked at here, so an answer that ends with a zero count still
  // succeeds.
  if (bytes[kCountOffset] == 0) {
    parseStatus = 0;
    return 0;
  }
  // In a 16-byte answer the text may take up to 16 - 8 = 8 bytes. An answer of 7 bytes has no
  // length byte and gets -1, which fails the next test.
  const long length = size > kLengthOffset ? bytes[kLengthOffset] : -1;
  if (length < 0 || length > size - kTextOffset) {
    log.Log("error =%s", "INVALID_RESPONSE_DATA_ERROR");
    parseStatus = INVALID_RESPONSE_DATA_ERROR;
    return INVALID_RESPONSE_DATA_ERROR;
  }
  log.Log("Length of String =%d", static_cast<int>(length));
  // The explicit length keeps zero bytes inside the text, which a plain C string would end at.
  optionGroups.push_back(parseOptionText(std::string(
      reinterpret_cast<const char*>(bytes) + kTextOffset, static_cast<size_t>(length))));
  parseStatus = 0;
  return 0;
}

ROCParser::OptionGroup ROCParser::parseOptionText(const std::string& text) {
  Logger log("ROCParser", "parseOptionText");
  OptionGroup group;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t colon = text.find(':', pos);
    // A broken pair ends the reading, but the pairs stored before it are still returned.
    if (colon == std::string::npos) break;
    std::string name = text.substr(pos, colon - pos);
    size_t start = colon + 1;
    while (start < text.size() && text[start] == ' ') ++start;
    size_t semicolon = text.find(';', start);
    if (semicolon == std::string::npos) break;
    long value = leadingNumber(text.substr(start, semicolon - start));
    // A name that occurs twice keeps its later value.
    group[name] = value;
    log.Log("Key String =%s and Value=%d", name.c_str(), forTrace(value));
    // Padding must go before the next name is cut out, or " FLASH" would not match "FLASH".
    pos = semicolon + 1;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\0')) ++pos;
  }
  return group;
}

int ROCParser::getSupplyInfo(SupplyList&) {
  return 0;
}
int ROCParser::getTrays(OptionMap&) {
  return 0;
}
int ROCParser::getBins(OptionMap&) {
  return 0;
}
int ROCParser::getDuplex(int&) {
  return 0;
}
int ROCParser::getFinishers(OptionMap&) {
  return 0;
}
int ROCParser::getSNMPCodePage(int&) {
  return 0;
}

int ROCParser::getFLash(int& state) {
  if (parseStatus != 0) return NOT_AVAILABLE;
  // The state is only ever raised to 1, so the caller must set it beforehand to recognise a
  // missing option.
  for (const OptionGroup& group : optionGroups)
    if (group.count("FLASH")) state = 1;
  return 0;
}

int ROCParser::clearData() {
  return 0;
}
