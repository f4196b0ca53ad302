// Builds the request Data of an NPA command: the packet bytes, the answer
// header size and the index of the byte a matching answer echoes.
#pragma once
#include <initializer_list>

#include "Data.h"

namespace npa {

Data* newRequest(std::initializer_list<unsigned char> bytes, int headerSize, int echoIndex);

}  // namespace npa
