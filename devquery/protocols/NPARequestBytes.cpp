// The request Data of the NPA commands.
#include "NPARequestBytes.h"

#include <vector>

namespace npa {

Data* newRequest(std::initializer_list<unsigned char> bytes, int headerSize, int echoIndex) {
  std::vector<unsigned char> packet(bytes);
  Data* request = new Data(packet.data(), static_cast<int>(packet.size()));
  request->setHeaderSize(headerSize);
  request->setErrorCheckingByte(echoIndex);
  return request;
}

}  // namespace npa
