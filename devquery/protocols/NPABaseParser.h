// The base of every NPA answer parser: the packet test every answer must
// pass, the big-endian field readers, and the result of the latest parse.
#pragma once
#include <string>

#include "Parser.h"

class Logger;

// Results of the NPA parsers besides 0.
constexpr int NPA_DATA_RESPONSE_ERROR = 1;      // no answer (or no sub-parser for it)
constexpr int NPA_DATA_BUFFER_ERROR = 2;        // the answer holds no bytes
constexpr int INSUFFICIENT_NPA_DATA_ERROR = 3;  // too short for the parser
constexpr int INVALID_RESPONSE_DATA_ERROR = 4;  // not an NPA packet, or a wrong length
constexpr int INVALID_HEADER_INFO_ERROR = 5;    // the container header text is unreadable

class NPABaseParser : public Parser {
 public:
  NPABaseParser() = default;
  ~NPABaseParser() override;

  // The packet test: 0, or 1, 2 or 4 above. Does not set parseStatus.
  int parseData(Data* response, CommandID id) override;
  virtual int getSNMPCodePage(int& codePage) = 0;

  int getParseStatus() const { return parseStatus; }

  // The big-endian value of count bytes (the length field with 2).
  static long ByteReverse(const unsigned char* bytes, unsigned short count);
  // The unsigned big-endian value of count bytes from offset; 0 for a
  // count of 0 or less. The caller keeps offset + count inside the bytes;
  // counts above the width of long keep only the last bytes.
  static long HexStrToLong(const unsigned char* bytes, int offset, int count);
  static bool CheckForDataValidity(const unsigned char* bytes, unsigned long size);

 protected:
  // The checks a derived parser's parseData opens with, written to its own
  // trace scope: an answer of tooShort bytes or fewer gives 3 (parseStatus
  // kept); then the packet test, whose failure is stored in parseStatus.
  int checkAnswer(Data* response, CommandID id, long tooShort, Logger& log);

  int parseStatus = NOT_AVAILABLE;
};
