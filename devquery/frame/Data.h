// The byte buffer that commands, protocols, connections, response builders
// and parsers pass, with what the protocol needs to know about the answer.
#pragma once
#include <memory>
#include <string>

#include "DevQueryTypes.h"

class Data {
 public:
  Data();
  Data(unsigned char const* bytes, int length);
  explicit Data(const std::string& text);
  Data(const Data& other);
  Data& operator=(const Data& other);
  virtual ~Data();

  int size() const { return dataSize; }
  // The bytes, still owned by the Data; null for a Data made empty. Valid
  // until the next assign, append or destruction.
  unsigned char* get() { return buffer.get(); }
  const unsigned char* get() const { return buffer.get(); }

  // Both do nothing for a null pointer or a length of 0 or less.
  void assign(unsigned char const* bytes, int length);
  void append(unsigned char const* bytes, int length);

  int getHeaderSize() const { return headerSize; }
  void setHeaderSize(int value) { headerSize = value; }
  int getErrorCheckingByte() const { return errorCheckingByte; }
  void setErrorCheckingByte(int value) { errorCheckingByte = value; }
  int getErrorCode() const { return errorCode; }
  void setErrorCode(int value) { errorCode = value; }
  CmdDataType getCommandDataType() const { return commandDataType; }
  void setCommandDataType(CmdDataType value) { commandDataType = value; }

 private:
  std::unique_ptr<unsigned char[]> buffer;
  int dataSize = 0;
  int errorCode = 0;
  int headerSize = 0;         // per-packet header length of the answers
  int errorCheckingByte = 0;  // index of the request byte an answer echoes
  CmdDataType commandDataType = CMD_DATA_NONE;
};
