// The packet test and field readers shared by the NPA parsers.
#include "NPABaseParser.h"

#include "Data.h"
#include "Logger.h"
#include "NPAFrame.h"

NPABaseParser::~NPABaseParser() = default;

int NPABaseParser::parseData(Data* response, CommandID) {
  Logger log("NPABaseParser", "parseData");
  if (!response) {
    log.Log("error =%s", "NPA_DATA_RESPONSE_ERROR");
    return NPA_DATA_RESPONSE_ERROR;
  }
  if (response->size() <= 0 || !response->get()) {
    log.Log("error =%s", "NPA_DATA_BUFFER_ERROR");
    return NPA_DATA_BUFFER_ERROR;
  }
  if (!CheckForDataValidity(response->get(), static_cast<unsigned long>(response->size()))) {
    log.Log("error =%s", "INVALID_RESPONSE_DATA_ERROR");
    return INVALID_RESPONSE_DATA_ERROR;
  }
  return 0;
}

int NPABaseParser::checkAnswer(Data* response, CommandID id, long tooShort, Logger& log) {
  if (response && response->size() <= tooShort) {
    log.Log("error =%s", "INSUFFICIENT_NPA_DATA_ERROR");
    return INSUFFICIENT_NPA_DATA_ERROR;
  }
  int valid = NPABaseParser::parseData(response, id);
  if (valid != 0) parseStatus = valid;
  return valid;
}

long NPABaseParser::ByteReverse(const unsigned char* bytes, unsigned short count) {
  // The bytes come most significant first; swapping them into a host
  // integer is what the name tells.
  return HexStrToLong(bytes, 0, count);
}

long NPABaseParser::HexStrToLong(const unsigned char* bytes, int offset, int count) {
  if (!bytes || count <= 0 || offset < 0) return 0;
  unsigned long value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[offset + i];
  return static_cast<long>(value);
}

bool NPABaseParser::CheckForDataValidity(const unsigned char* bytes, unsigned long size) {
  if (!bytes || size < 3 || bytes[0] != npa::kStartByte) return false;
  unsigned long length = (static_cast<unsigned long>(bytes[1]) << 8) | bytes[2];
  return size == length + 3;
}
