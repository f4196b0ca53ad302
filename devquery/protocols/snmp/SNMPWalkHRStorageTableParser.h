// hrStorageTable (HOST-RESOURCES-MIB): flash memory shows as a storage
// described "%flash%". This table returns its index column, so position 1
// is hrStorageIndex and the description is position 3.
#pragma once
#include "SNMPWalkParserBase.h"

class SNMPWalkHRStorageTableParser : public SNMPWalkParserBase {
 public:
  explicit SNMPWalkHRStorageTableParser(SNMPParser* front);

  // 1 when a storage is described exactly "%flash%", else 0.
  int isFlashInstalled() override;
  int derive();

 private:
  int flashInstalled = 0;
};
