// devcmdfilter's writer: one CUPS report line on standard error, "PPD: "
// with installable-option defaults or "ATTR: " with the marker attributes,
// each pair followed by one blank.
#pragma once
#include <map>
#include <string>

#include "PPDWriter.h"

class PPDStringModifier : public PPDWriter {
 public:
  PPDStringModifier();
  std::string formatData(RequestType type, KeyValueMap pairs) override;

 private:
  std::map<RequestType, std::string> linePrefixes;
};
