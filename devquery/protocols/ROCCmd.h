// The ROC request: the device's installed options as text (flash memory).
#pragma once
#include "DevCommand.h"

class ROCCmd : public DevCommand {
 public:
  // The request type does not change the request.
  explicit ROCCmd(RequestType type);
  ~ROCCmd() override;
};
